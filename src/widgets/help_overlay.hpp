#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tui/frame.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"

namespace dyx::widgets {

// One line of the help: keys and what they do.
struct HelpEntry {
  std::string keys;
  std::string what;
};

// A box in the middle of `area`, over what is drawn there: "Keys: " and the context's title in its border, the
// keys in a column and what they do beside them, then how to close it. As large as its lines, within the area;
// taller than that, it shows the window of `view` (whose rows and window it records) and says so in its border.
void draw_help(tui::Frame& frame, tui::Rect area, std::string_view context_title,
               const std::vector<HelpEntry>& entries, tui::ScrollState& view);

}  // namespace dyx::widgets
