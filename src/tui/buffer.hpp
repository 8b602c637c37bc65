#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/cell.hpp"
#include "tui/rect.hpp"
#include "tui/style.hpp"
#include "tui/text.hpp"
#include "tui/unicode.hpp"

namespace dyx::tui {

// A grid of cells covering `area` (absolute screen coordinates). Every write is clipped to the area,
// text is cleaned of control characters (see GraphemeIterator), and a wide grapheme always occupies
// two whole cells.
class Buffer {
 public:
  Buffer() = default;
  explicit Buffer(Rect area);

  Rect area() const { return area_; }
  // The cell at absolute coordinates; outside the area a scratch cell that is never drawn. For
  // styles and inspection: text goes through set_string, which keeps wide graphemes whole.
  Cell& at(uint16_t x, uint16_t y);
  const Cell& at(uint16_t x, uint16_t y) const;

  // Writes the text from (x, y), at most `max_width` columns and not past the right edge; returns
  // the column after the last cell written. A wide grapheme that does not fit becomes a blank.
  uint16_t set_string(uint16_t x, uint16_t y, std::string_view text, Style style, uint16_t max_width);
  // The spans of the line, each styled by the line's style with the span's on top.
  uint16_t set_line(uint16_t x, uint16_t y, const Line& line, uint16_t max_width);
  // One grapheme at (x, y), with the same edge rule; returns the column after it.
  uint16_t set_grapheme(uint16_t x, uint16_t y, const Grapheme& g, const Style& style);
  // Applies the style to every cell of the rectangle.
  void set_style(Rect rect, Style style);
  // Blank, default-styled cells over the rectangle; a wide grapheme cut by its edge goes too.
  void clear(Rect rect);

  void reset();
  void resize(Rect area);

  const std::vector<Cell>& content() const { return cells_; }
  // The symbols of one row (trailing halves of wide graphemes skipped): what the row shows.
  std::string row_text(uint16_t y) const;
  std::vector<std::string> lines() const;

 private:
  uint16_t put(uint16_t x, uint16_t y, const Grapheme& g, const Style& style, uint16_t end);
  Cell* row(uint16_t y) { return cells_.data() + std::size_t(y - area_.y) * area_.width; }
  // Before cell c of the row changes, the other half of a wide grapheme it belongs to becomes a blank.
  void detach(Cell* row, uint16_t c);

  Rect area_;
  std::vector<Cell> cells_;
  Cell scratch_;
};

}  // namespace dyx::tui
