#pragma once
#include "platform/saturating.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// Where a bordered box shows a one-line prompt (a search, a filter): over its bottom border, inside the corners.
// Empty for a box too small to hold one.
inline tui::Rect prompt_row(tui::Rect box) {
  if (box.height < 2 || box.width < 3) return {};
  return {uint16_t(box.x + 1), uint16_t(box.y + box.height - 1), sat::sub<uint16_t>(box.width, 2), 1};
}

}  // namespace dyx::widgets
