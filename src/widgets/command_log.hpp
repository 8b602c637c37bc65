#pragma once
// The command log's view: one row per command, newest first, and the details of one command.
#include <string>

#include "platform/command_log.hpp"
#include "platform/line_text.hpp"
#include "state/command_log_view.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// "01:09:48  exit status 2      12 ms  entry "Deploy"  ${APP_BIN} deploy", one line per record in their order.
platform::LineText command_log_rows(const platform::CommandRecords& records);
// Every field of the record, its standard error last.
std::string command_details(const platform::CommandRecord& record);

// The list with its chosen row reversed, or the details of a record when they are open. Records the window's
// sizes in the view.
void draw_command_log(tui::Frame& frame, tui::Rect area, state::CommandLogView& log);

}  // namespace dyx::widgets
