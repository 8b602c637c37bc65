#pragma once
#include "state/app_state.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// The top banner: the logo centred in white bold over drifting dots, flanked by two strips of falling
// glyphs, above a rule that is orange while a command runs and dark grey otherwise.
void draw_banner(tui::Frame& frame, tui::Rect area, const state::AppState& state);

}  // namespace dyx::widgets
