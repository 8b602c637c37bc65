#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tui/style.hpp"
#include "tui/text.hpp"
#include "tui/unicode.hpp"

namespace dyx::tui {

// A grapheme of a line being wrapped, with the style of its span (owned by the wrapper, valid
// until the wrapper starts on another line).
struct StyledGrapheme {
  Grapheme grapheme;
  const Style* style = nullptr;
  bool blank = false;
};

// Word-wraps lines into rows of at most `width` columns, one row at a time, so a caller can stop as
// soon as its area is full. Rows break between words, and the blanks at a break are dropped; a word
// longer than the width is cut; a wide grapheme never straddles the edge. With `trim`, leading blanks
// of every row are dropped; without it, the line's own indentation stays. Every line gives at least
// one row. One wrapper serves many lines in turn, reusing its memory.
class LineWrapper {
 public:
  LineWrapper(uint16_t width, bool trim) : width_(width), trim_(trim) {}
  LineWrapper(const LineWrapper&) = delete;
  LineWrapper& operator=(const LineWrapper&) = delete;

  // Starts on a line, which must outlive the rows taken from it.
  void start(const Line& line);
  // The next row of the current line, or false when the line is used up.
  bool next_row(std::vector<StyledGrapheme>& row);

 private:
  bool pull(StyledGrapheme& out);
  bool read(StyledGrapheme& out);
  // Puts row[from, end) and then `g` back in front of the graphemes still waiting.
  void put_back(const std::vector<StyledGrapheme>& row, std::size_t from, const StyledGrapheme& g);

  uint16_t width_;
  bool trim_;
  const Line* line_ = nullptr;
  std::size_t span_ = 0;
  bool span_open_ = false;
  GraphemeIterator it_;
  std::vector<Style> styles_;  // of the spans opened so far, reserved once per line
  std::vector<StyledGrapheme> pending_;
  std::vector<StyledGrapheme> scratch_;
  std::size_t pending_pos_ = 0;
  bool first_row_ = true;
  bool done_ = true;
};

// Rows the line takes when wrapped at `width` (at least 1).
uint32_t wrapped_row_count(const Line& line, uint16_t width, bool trim);

// The row, counted from 0, of a text wrapped at `width` that shows byte `offset`: the last row starting at or before
// it (blanks dropped at a break belong to the row before). Wraps only as far as that row.
size_t wrapped_row_of(std::string_view text, size_t offset, uint16_t width, bool trim);

}  // namespace dyx::tui
