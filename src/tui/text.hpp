#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tui/style.hpp"

namespace dyx::tui {

// A piece of text in one style.
struct Span {
  std::string content;
  Style style;

  Span() = default;
  Span(std::string text, Style s = {}) : content(std::move(text)), style(s) {}
  Span(const char* text, Style s = {}) : content(text), style(s) {}

  // Display columns.
  std::size_t width() const;
};

// One row of text; `style` lies under the style of every span.
struct Line {
  std::vector<Span> spans;
  Style style;

  Line() = default;
  Line(std::string text) { spans.emplace_back(std::move(text)); }
  Line(const char* text) { spans.emplace_back(text); }
  Line(std::vector<Span> s, Style line_style = {}) : spans(std::move(s)), style(line_style) {}
  static Line styled(std::string text, Style line_style) { return Line({Span(std::move(text))}, line_style); }

  std::size_t width() const;
};

struct Text {
  std::vector<Line> lines;
  Style style;

  Text() = default;
  Text(std::vector<Line> l, Style text_style = {}) : lines(std::move(l)), style(text_style) {}
};

}  // namespace dyx::tui
