#pragma once
// Texts shown line by line in a pane. Lines end at "\n", a "\r" right before it is dropped, a final "\n" makes no
// empty last line, and an empty text has no lines.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dyx::platform {

std::vector<std::string_view> split_lines(std::string_view text);

// An immutable text whose lines are found once, on first use, so drawing a window of it costs what the window
// shows rather than the whole text.
class LineText {
 public:
  LineText() = default;
  explicit LineText(std::string text) : text_(std::move(text)) {}

  const std::string& str() const { return text_; }
  size_t line_count() const { return spans().size(); }
  // Precondition: index < line_count().
  std::string_view line(size_t index) const;

  friend bool operator==(const LineText& a, const LineText& b) { return a.text_ == b.text_; }

 private:
  struct Span {
    size_t begin;
    size_t length;
  };
  const std::vector<Span>& spans() const;

  std::string text_;
  // Offsets rather than views, so copies and moves of the text stay valid.
  mutable std::optional<std::vector<Span>> spans_;
};

}  // namespace dyx::platform
