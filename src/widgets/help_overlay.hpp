#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tui/frame.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// One line of the help: keys and what they do.
struct HelpEntry {
  std::string keys;
  std::string what;
};

// A box in the middle of `area`, over what is drawn there: "Keys: " and the context's title in its border, the
// keys in a column and what they do beside them, then how to close it. As large as its lines, within the area.
void draw_help(tui::Frame& frame, tui::Rect area, std::string_view context_title,
               const std::vector<HelpEntry>& entries);

}  // namespace dyx::widgets
