#pragma once
#include <cstdint>
#include <span>

#include "tui/frame.hpp"
#include "tui/rect.hpp"
#include "tui/style.hpp"

namespace dyx::visuals {

// Columns of falling shade glyphs, one per cell column, coloured in turn from `colours`; every head
// moves down one row each third tick and wraps to the top. Draws nothing without colours.
void draw_matrix_bg_custom(tui::Frame& frame, tui::Rect area, std::span<const tui::Color> colours, uint64_t tick);

}  // namespace dyx::visuals
