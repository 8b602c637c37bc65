/*
 * Checks that a finished command record becomes a single log row and a details text. Neither may
 * show the line break or the escape sequences carried by the command and its standard error tail.
 */
#include "widgets/command_log.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace dyx::widgets {
namespace {

platform::CommandRecord ended_record() {
  platform::CommandRecord record;
  record.id = 7;
  // The command holds a line break followed by an escape sequence that sets the terminal title;
  // neither may reach the row or the details.
  record.command = "${APP_BIN} deploy --pw ••••••\n\x1b]0;title\x07";
  record.origin = "entry \"Deploy\"";
  platform::ChildEnd end;
  end.exit = 2;
  end.ran = std::chrono::milliseconds(12);
  record.end = end;
  record.out_bytes = 42;
  // The tail is wrapped in colour escape sequences; the details must show only its text, on a line
  // of its own.
  record.err_tail = "\x1b[31munreachable\x1b[0m\n";
  return record;
}

// A row is one line that nothing in the configured texts can steer: status, duration, origin, the line.
TEST(CommandLogView, RowsAndDetailsTellEveryFieldSafely) {
  const auto record = std::make_shared<const platform::CommandRecord>(ended_record());
  const platform::LineText rows = command_log_rows({record});
  ASSERT_EQ(rows.line_count(), 1u);
  // The row starts with a clock time, then the status, duration and origin padded into columns. It
  // ends with the command's first line followed only by spaces, so nothing after the line break
  // survives.
  EXPECT_TRUE(std::regex_match(std::string(rows.line(0)),
                               std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}  exit status 2 +12 ms +entry \"Deploy\"  "
                                          "\\$\\{APP_BIN\\} deploy --pw •••••• +")))
      << rows.line(0);

  const std::string details = command_details(*record);
  for (const char* field : {"Command:     ${APP_BIN} deploy --pw ••••••", "Started by:  entry \"Deploy\"",
                            "Status:      exit status 2", "Duration:    12 ms", "Output:      42 bytes",
                            "\nunreachable\n"}) {
    EXPECT_NE(details.find(field), std::string::npos) << field << "\n" << details;
  }
  EXPECT_EQ(details.find('\x1b'), std::string::npos) << details;

  platform::CommandRecord dropped = ended_record();
  dropped.err_tail.clear();
  // When the tail was dropped and is empty, the details say so rather than showing nothing.
  dropped.tail_dropped = true;
  EXPECT_NE(command_details(dropped).find("Standard error: dropped"), std::string::npos);
}

}  // namespace
}  // namespace dyx::widgets
