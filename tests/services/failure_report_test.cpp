/*
 * Tests command_failed and stderr_tail_lines. command_failed formats "Command failed: <line>",
 * then the stderr text, then how the child ended and after how long. stderr_tail_lines keeps the
 * last lines of stderr with terminal control removed. ended builds a ChildEnd from an exit code, a
 * signal and a running time.
 */
#include "services/failure_report.hpp"

#include <gtest/gtest.h>
#include <signal.h>

namespace dyx::services {
namespace {

using std::chrono::milliseconds;

platform::ChildEnd ended(std::optional<int> exit, std::optional<int> signal, milliseconds ran = milliseconds(0)) {
  platform::ChildEnd end;
  end.exit = exit;
  end.signal = signal;
  end.ran = ran;
  return end;
}

TEST(FailureReport, EndingsAndDurations) {
  struct Case {
    platform::ChildEnd end;
    std::string text;
  };
  // Under a second is shown in ms, and under a minute in tenths of a second (4249 ms gives 4.2 s,
  // 59949 gives 59.9 s). Beyond that it is minutes and whole seconds, so 187400 ms gives 3 min 7
  // s. Signal 64 has no name here and shows as a number, and a ChildEnd with neither exit nor
  // signal reads "ended without a status".
  const Case cases[] = {
      {ended(2, std::nullopt, milliseconds(0)), "exit status 2 after 0 ms"},
      {ended(255, std::nullopt, milliseconds(999)), "exit status 255 after 999 ms"},
      {ended(std::nullopt, SIGKILL, milliseconds(1000)), "killed by SIGKILL after 1.0 s"},
      {ended(std::nullopt, SIGTERM, milliseconds(4249)), "killed by SIGTERM after 4.2 s"},
      {ended(std::nullopt, SIGSEGV, milliseconds(59'949)), "killed by SIGSEGV after 59.9 s"},
      // Rounding up to a whole minute moves to minutes rather than showing "60.0 s".
      {ended(std::nullopt, 64, milliseconds(59'950)), "killed by signal 64 after 1 min 0 s"},
      {ended(std::nullopt, std::nullopt, milliseconds(187'400)), "ended without a status after 3 min 7 s"},
  };
  for (const Case& c : cases) EXPECT_EQ(command_failed("app deploy", "", c.end), "Command failed: app deploy\n" + c.text);
}

TEST(FailureReport, StandardErrorGoesBetweenTheFixedTextAndTheEnding) {
  EXPECT_EQ(command_failed("app x", "no route\n", ended(1, std::nullopt)),
            "Command failed: app x\nno route\nexit status 1 after 0 ms");
  // A missing final newline is supplied; a present one is not doubled.
  EXPECT_EQ(command_failed("app x", "no line feed", ended(1, std::nullopt)),
            "Command failed: app x\nno line feed\nexit status 1 after 0 ms");
}

TEST(FailureReport, TailLines) {
  struct Case {
    std::string text;
    size_t lines;
    std::string tail;
  };
  // Blank lines at either end are dropped before counting, so asking for 2 of
  // "one\ntwo\nthree\n\n\n" gives "two\nthree". A count of 0 gives nothing.
  const Case cases[] = {
      {"", 20, ""},
      {"one\ntwo\nthree\n", 20, "one\ntwo\nthree"},
      {"one\ntwo\nthree\n\n\n", 2, "two\nthree"},
      {"\nonly\n", 1, "only"},
      {"a\nb\nc", 0, ""},
      // Nothing in the tail can steer the terminal: sequences go whole, carriage returns and bells alone.
      {"\x1b[31mred\x1b[0m\r\n\x1b]0;title\x07ok\a\n", 20, "red\nok"},
  };
  for (const Case& c : cases) EXPECT_EQ(stderr_tail_lines(c.text, c.lines), c.tail) << c.text;
}

}  // namespace
}  // namespace dyx::services
