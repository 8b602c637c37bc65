/*
 * Draws the paragraph: the whole area first takes the base style patched with the text's own
 * style, then the block, if any, is drawn and only its inner rectangle holds text, which is either
 * cut at the right edge line by line or word-wrapped row by row.
 */
#include "tui/paragraph.hpp"

namespace dyx::tui {

void Paragraph::render(Rect area, Buffer& buf) const {
  if (area.empty()) return;
  buf.set_style(area, style_.patch(text_style_));
  Rect inner = area;
  if (block_) {
    block_->render(area, buf);
    inner = block_->inner(area);
  }
  if (inner.empty()) return;
  if (wrap_) {
    render_wrapped(inner, buf);
    return;
  }
  for (uint16_t row = 0; row < inner.height && std::size_t(scroll_) + row < lines_.size(); ++row) {
    buf.set_line(inner.x, uint16_t(inner.y + row), lines_[scroll_ + row], inner.width);
  }
}

void Paragraph::render_wrapped(Rect inner, Buffer& buf) const {
  uint32_t skip = scroll_;
  uint16_t row = 0;
  std::vector<StyledGrapheme> cells;
  LineWrapper wrapper(inner.width, wrap_->trim);
  for (const Line& line : lines_) {
    if (row >= inner.height) break;
    wrapper.start(line);
    while (row < inner.height && wrapper.next_row(cells)) {
      // Rows scrolled past are still produced by the wrapper but not drawn; with scroll 3 and
      // lines that wrap to two rows each, drawing starts at the second row of the second line.
      if (skip > 0) {
        --skip;
        continue;
      }
      const auto y = uint16_t(inner.y + row);
      uint16_t x = inner.x;
      for (const StyledGrapheme& g : cells) x = buf.set_grapheme(x, y, g.grapheme, *g.style);
      ++row;
    }
  }
}

}  // namespace dyx::tui
