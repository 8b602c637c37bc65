#pragma once
#include <string_view>

#include "state/app_state.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// The separate status line: what runs (spinner, status, percentage), the toast and, in the panel view,
// where the keys go. Magenta wherever a piece has no colour of its own.
void draw_status(tui::Frame& frame, tui::Rect area, const state::AppState& state);

// The footer row when there is no status line: the same information, each segment closed by a
// separator, then the key hint in dark grey.
void draw_footer_combined(tui::Frame& frame, tui::Rect area, const state::AppState& state, std::string_view hint);

}  // namespace dyx::widgets
