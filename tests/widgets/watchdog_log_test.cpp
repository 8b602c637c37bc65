/*
 * Checks WatchdogLog, which keeps only its latest kMaxLines lines and serves a window of them from
 * a scroll position.
 */
#include "widgets/watchdog_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::widgets {
namespace {

using Lines = std::vector<std::string>;

TEST(WatchdogLog, KeepsTheLatestLines) {
  WatchdogLog log;
  for (int i = 1; i <= 6000; ++i) log.push_line(std::to_string(i));
  const Lines lines = log.lines();
  ASSERT_EQ(lines.size(), WatchdogLog::kMaxLines);
  EXPECT_EQ(lines.front(), "1001");
  EXPECT_EQ(lines.back(), "6000");

  const auto window = log.window(9000, 3);
  // After 6000 pushes, 5000 lines remain, so a 3-line window starts at most at 4997.
  EXPECT_EQ(window.scroll, 4997) << "lowered to the last full box";
  EXPECT_EQ(window.lines, (Lines{"5998", "5999", "6000"}));
  EXPECT_EQ(log.window(1, 2).lines, (Lines{"1002", "1003"}));
}

}  // namespace
}  // namespace dyx::widgets
