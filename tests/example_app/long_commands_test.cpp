#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_run.hpp"
#include "platform/process.hpp"
#include "platform/json.hpp"

namespace dyx::testing {
namespace {

TEST(LongCommands, LinesAndExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string out;
  };
  const Case cases[] = {
      {{"ticker", "--count", "3", "--interval-ms", "1", "--exit", "7"}, 7, "tick 1 of 3\ntick 2 of 3\ntick 3 of 3\n"},
      {{"ticker", "--count", "0"}, 0, ""},
      {{"ticker", "--exit", "256"}, 2, ""},
      {{"ticker", "--count", "-1"}, 2, ""},
      {{"crash"}, 1, "connecting to the job queue\nlost the connection to the job queue\n"},
      {{"flood", "--seconds", "0"}, 0, "flood done: 0 lines\n"},
  };
  for (const Case& c : cases) {
    const auto run = run_app(c.args);
    EXPECT_EQ(run.exit, c.exit) << c.args[0] << " " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[0];
  }
}

// Supervisors stop reading at the first line that is not UTF-8, so the escapes must not end the output early.
TEST(LongCommands, EscapesStayValidTextAndEndWithAPlainLine) {
  const auto run = run_app({"escapes"});
  ASSERT_EQ(run.exit, 0);
  EXPECT_TRUE(is_valid_utf8(run.out));
  for (const char* sequence : {"\x1b]0;", "\x07", "\x1b[2J", "\x1b[3;3H", "\xc2\x9b"}) {
    EXPECT_NE(run.out.find(sequence), std::string::npos) << "missing " << compact_json(sequence);
  }
  EXPECT_TRUE(run.out.ends_with("\nplain line after the escapes\n"));
}

// A reader that stops early ends the flood: it must not run on for its whole time with nobody reading.
TEST(LongCommands, FloodWritesNumberedLinesUntilTheReaderStops) {
  std::vector<std::string> lines;
  platform::Command command{{DYX_TEST_BIN_DIR "/example-app", "flood", "--seconds", "600"}, {}};
  const auto outcome =
      platform::run_lines(command, platform::LongLines::Cut, [&](std::span<const std::string_view> block) {
        for (size_t i = 0; i < block.size() && lines.size() < 1000; ++i) lines.emplace_back(block[i]);
        return lines.size() < 1000 ? platform::LineFlow::Continue : platform::LineFlow::Stop;
      });
  ASSERT_TRUE(outcome.ok()) << outcome.error();
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_TRUE(lines.front().starts_with("flood 1 "));
  EXPECT_TRUE(lines.back().starts_with("flood 1000 "));
}

}  // namespace
}  // namespace dyx::testing
