#pragma once
// The Markdown subset shown in panes: "#", "##" and "###" headings in bold, fenced code blocks highlighted with
// their fences in dark grey, everything else as written.
#include <string_view>
#include <vector>

#include "tui/text.hpp"

namespace dyx::widgets {

// One styled line per shown source line. A block left open at the end still shows its code; an open fence with
// nothing after it shows only the fence.
std::vector<tui::Line> markdown_lines(std::string_view text);

}  // namespace dyx::widgets
