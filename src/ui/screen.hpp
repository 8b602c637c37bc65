#pragma once
#include "state/app_state.hpp"
#include "tui/frame.hpp"

namespace dyx::ui {

// Draws one whole frame: banner, body of the current view, the key help when it is open, status line and
// footer. Also expires the toast and records the navigation list's height.
void draw_screen(tui::Frame& frame, state::AppState& app);

}  // namespace dyx::ui
