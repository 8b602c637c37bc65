#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "state/app_state.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// The separate status line: what runs (spinner, status, percentage), the toast and, in the panel view,
// where the keys go. Magenta wherever a piece has no colour of its own.
void draw_status(tui::Frame& frame, tui::Rect area, const state::AppState& state);

// The footer row when there is no status line: the same information, each segment closed by a
// separator, then the key hint in dark grey, followed by the spare hint where the row has room.
void draw_footer_combined(tui::Frame& frame, tui::Rect area, const state::AppState& state, std::string_view hint,
                          std::string_view spare = {});

// The hint, with the spare hint after it when both fit in `room` columns.
std::string fitted_hint(std::string_view hint, std::string_view spare, size_t room);

}  // namespace dyx::widgets
