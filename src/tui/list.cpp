/*
 * Draws a List: the style over the whole area, then the optional block's frame, then one item per
 * inner row until the rows or the items run out.
 */
#include "tui/list.hpp"

namespace dyx::tui {

void List::render(Rect area, Buffer& buf) const {
  if (area.empty()) return;
  buf.set_style(area, style_);
  Rect inner = area;
  if (block_) {
    block_->render(area, buf);
    inner = block_->inner(area);
  }
  for (uint16_t row = 0; row < inner.height && row < items_.size(); ++row) {
    buf.set_line(inner.x, uint16_t(inner.y + row), items_[row], inner.width);
  }
}

}  // namespace dyx::tui
