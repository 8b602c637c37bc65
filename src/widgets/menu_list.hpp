#pragma once
#include "state/app_state.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// The navigation list: the visible window of the flattened rows, in a box titled "Menu" whose border
// is orange while the list has the keyboard. Does not move `menu_offset`.
void draw_menu(tui::Frame& frame, tui::Rect area, const state::AppState& state);

}  // namespace dyx::widgets
