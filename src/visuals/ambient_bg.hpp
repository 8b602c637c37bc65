#pragma once
#include <cstdint>

#include "tui/frame.hpp"
#include "tui/rect.hpp"

namespace dyx::visuals {

// Faint diagonals of dots, in dark grey, that drift one column to the left per tick. Writes every cell
// of the area.
void draw_ambient_bg(tui::Frame& frame, tui::Rect area, uint64_t tick);

}  // namespace dyx::visuals
