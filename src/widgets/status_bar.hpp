#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "state/app_state.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// The separate status line: what runs (spinner, status, percentage), the toast and, in the panel view,
// where the keys go. Magenta wherever a piece has no colour of its own.
void draw_status(tui::Frame& frame, tui::Rect area, const state::AppState& state);

// Between two key hints of the footer.
inline constexpr std::string_view kHintSeparator = " • ";

// The footer row when there is no status line: the same information, each segment closed by a
// separator, then the key hint in dark grey, followed by the spare hints where the row has room.
void draw_footer_combined(tui::Frame& frame, tui::Rect area, const state::AppState& state, std::string_view hint,
                          const std::vector<std::string>& spare = {});

// The hint, followed by as many spare hints as fit in `room` columns: they leave one at a time from the right,
// the last one (the help's key) last of all.
std::string fitted_hint(std::string_view hint, std::vector<std::string_view> spare, size_t room);

}  // namespace dyx::widgets
