#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tui/block.hpp"
#include "tui/buffer.hpp"
#include "tui/rect.hpp"
#include "tui/style.hpp"
#include "tui/text.hpp"
#include "tui/wrap.hpp"

namespace dyx::tui {

struct Wrap {
  bool trim = false;
};

// Lines of styled text, left-aligned, optionally in a block. Without wrap, lines are cut at the right
// edge; with wrap, they are word-wrapped (see LineWrapper). The scroll offset counts displayed rows.
class Paragraph {
 public:
  explicit Paragraph(Text text) : lines_(std::move(text.lines)), text_style_(text.style) {}
  explicit Paragraph(std::vector<Line> lines) : lines_(std::move(lines)) {}

  Paragraph& block(Block b) & {
    block_ = std::move(b);
    return *this;
  }
  Paragraph&& block(Block b) && { return std::move(block(std::move(b))); }
  // The base style of the whole area: every span is drawn on top of it.
  Paragraph& style(Style s) & {
    style_ = s;
    return *this;
  }
  Paragraph&& style(Style s) && { return std::move(style(s)); }
  Paragraph& wrap(Wrap w) & {
    wrap_ = w;
    return *this;
  }
  Paragraph&& wrap(Wrap w) && { return std::move(wrap(w)); }
  Paragraph& scroll(uint16_t rows) & {
    scroll_ = rows;
    return *this;
  }
  Paragraph&& scroll(uint16_t rows) && { return std::move(scroll(rows)); }

  // Work grows with the rows scrolled past and the rows shown, not with the rest of the text.
  void render(Rect area, Buffer& buf) const;

 private:
  void render_wrapped(Rect inner, Buffer& buf) const;

  std::vector<Line> lines_;
  Style text_style_;
  Style style_;
  std::optional<Block> block_;
  std::optional<Wrap> wrap_;
  uint16_t scroll_ = 0;
};

}  // namespace dyx::tui
