/*
 * Tests the watchdog supervision that runs shell commands, restarts failed ones and writes what
 * they print into a log of lines. Each run_with_retries case checks both the returned success and
 * the exact log, including bracketed status lines for retries, panics, spawn errors and the panic
 * hook. The spawn_sequential and spawn_parallel tests give each command its own shared log and
 * poll it until an expected last line appears. Marker files in a temporary directory show which
 * commands started, and whether one ran before or during another.
 */
#include "widgets/watchdog_supervisor.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace dyx::widgets {
namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// Turns auto-restart on with a retry count and delay; restarting(2, 10) gives three runs in all,
// the first plus retries 1/2 and 2/2, each announced with its delay before waiting.
WatchdogConfig restarting(uint64_t retries, uint64_t delay_ms) {
  WatchdogConfig config;
  config.auto_restart = true;
  config.max_retries = retries;
  config.restart_delay_ms = delay_ms;
  return config;
}

TEST(WatchdogSupervision, LogLinesOfOneCommand) {
  struct Case {
    const char* name;
    std::string cmd;
    WatchdogConfig config;
    bool success;
    Lines lines;
  };
  WatchdogConfig any_exit;
  // An empty list accepts every exit code, yet a child killed by a signal still fails, as the two
  // cases below show.
  any_exit.allowed_exit_codes = {};
  WatchdogConfig zero_or_two;
  zero_or_two.allowed_exit_codes = {0, 2};
  // max_retries stays at 5 while auto_restart is off, so a failing command still runs exactly
  // once.
  WatchdogConfig no_restart = restarting(5, 0);
  no_restart.auto_restart = false;
  WatchdogConfig with_hook;
  // The hook's own exit code 9 does not change the result; its output follows the panic line in
  // the same log.
  with_hook.on_panic_exit_cmd = "sh -c 'echo hook ran; exit 9'";
  const std::string missing = "/nonexistent/program-that-is-not-there";

  const Case cases[] = {
      {"success", "sh -c 'echo hi; echo there'", {}, true, {"hi", "there", "[done]"}},
      {"exit code not allowed", "sh -c 'echo hi; exit 3'", {}, false, {"hi", "[panic: retries exhausted]"}},
      {"two retries",
       "sh -c 'echo run; exit 1'",
       restarting(2, 10),
       false,
       {"run", "[retry 1/2 in 10ms]", "run", "[retry 2/2 in 10ms]", "run", "[panic: retries exhausted]"}},
      {"restart off runs once", "sh -c 'echo run; exit 1'", no_restart, false,
       {"run", "[panic: retries exhausted]"}},
      {"empty list accepts any exit code", "sh -c 'exit 7'", any_exit, true, {"[done]"}},
      {"empty list still rejects a signal", "sh -c 'kill -9 $$'", any_exit, false, {"[panic: retries exhausted]"}},
      {"listed code", "sh -c 'exit 2'", zero_or_two, true, {"[done]"}},
      {"spawn error counts as a failed run",
       missing,
       restarting(1, 0),
       false,
       {"[spawn error] No such file or directory", "[retry 1/1 in 0ms]", "[spawn error] No such file or directory",
        "[panic: retries exhausted]"}},
      {"blank command", "   ", {}, false, {"[error] empty command", "[panic: retries exhausted]"}},
      {"unterminated quote", "echo 'open", {}, false, {"[error] empty command", "[panic: retries exhausted]"}},
      {"panic hook output lands in the same log",
       "sh -c 'exit 1'",
       with_hook,
       false,
       {"[panic: retries exhausted]", "[panic hook] running: sh -c 'echo hook ran; exit 9'", "hook ran"}},
      {"standard error is never shown", "sh -c 'echo err >&2; echo out'", {}, true, {"out", "[done]"}},
      {"standard input is empty", "sh -c 'cat; echo end'", {}, true, {"end", "[done]"}},
      {"carriage returns dropped, output ends at invalid UTF-8", "printf 'a\\r\\nb\\n\\377\\nc\\n'", {}, true,
       {"a", "b", "[done]"}},
      // Still read after the invalid line, so writing more neither blocks nor kills the child.
      {"output after invalid UTF-8 is drained", "sh -c \"printf 'ok\\\\n\\\\377\\\\n'; sleep 0.05; yes | head -c 1000000\"", {},
       true, {"ok", "[done]"}},
      {"no JSON switch for supervised children", "sh -c 'echo ${DYX_TUI_JSON:-unset}'", {}, true,
       {"unset", "[done]"}},
  };
  // DYX_TUI_JSON is removed so the last case sees "unset" whatever the runner's environment holds.
  testing::ScopedEnv env;
  env.unset("DYX_TUI_JSON");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh log per case, so each case's expected lines stand alone.
    WatchdogLog log;
    EXPECT_EQ(run_with_retries(log, c.cmd, c.config), c.success);
    EXPECT_EQ(log.lines(), c.lines);
  }
}

TEST(WatchdogSupervision, WaitsTheDelayBeforeEachRestart) {
  WatchdogLog log;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(run_with_retries(log, "sh -c 'exit 1'", restarting(2, 60)));
  // Two restarts at 60ms each add up to at least 120ms; only a lower bound is checked, since
  // spawning adds time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 120ms);
}

TEST(WatchdogSupervision, PlaceholdersAreExpanded) {
  testing::ScopedEnv env;
  env.set("DYX_WATCHDOG_WORD", "expanded");
  WatchdogLog log;
  // The placeholder takes its value from the variable set above, with the default config.
  EXPECT_TRUE(run_with_retries(log, "echo ${DYX_WATCHDOG_WORD}", {}));
  EXPECT_EQ(log.lines(), (Lines{"expanded", "[done]"}));
}

// Polls until the log's last line is `last` (the supervision threads are detached).
bool ends_with(const CmdLog& log, const std::string& last) {
  // 1000 polls of 10ms bound the wait to about ten seconds before the test gives up.
  for (int i = 0; i < 1000; ++i) {
    const Lines lines = log.lines->lines();
    if (!lines.empty() && lines.back() == last) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

std::vector<CmdLog> logs_for(const std::vector<std::string>& commands) {
  std::vector<CmdLog> logs;
  // Each log is held by a shared pointer, so the test reads the same log the supervision writes
  // to.
  for (const std::string& cmd : commands) logs.push_back({cmd, std::make_shared<WatchdogLog>()});
  return logs;
}

TEST(WatchdogSupervision, SequentialStopsAtTheFirstFailureWhenAsked) {
  testing::TempDir dir;
  const std::string marker = dir.str() + "/started";
  WatchdogConfig config;
  config.sequential = true;
  config.stop_on_failure = true;
  // The first command fails; either touch would create the marker if it were ever started.
  const auto logs = logs_for({"sh -c 'exit 1'", "touch " + marker, "touch " + marker});
  spawn_sequential(logs, config);
  // Waiting for the third log's abort line means the supervision has given up on every command.
  ASSERT_TRUE(ends_with(logs[2], "[aborted by stop_on_failure]"));
  EXPECT_EQ(logs[0].lines->lines(), (Lines{"[panic: retries exhausted]"}));
  EXPECT_EQ(logs[1].lines->lines(), (Lines{"[aborted by stop_on_failure]"}));
  EXPECT_EQ(logs[2].lines->lines(), (Lines{"[aborted by stop_on_failure]"}));
  EXPECT_FALSE(std::filesystem::exists(marker)) << "no later command was started";
}

TEST(WatchdogSupervision, SequentialGoesOnAfterAFinalFailure) {
  testing::TempDir dir;
  const std::string marker = dir.str() + "/first-ended";
  WatchdogConfig config;
  config.sequential = true;
  // The first creates the marker only after sleeping and before failing; the second prints only if
  // the marker exists, so its line proves it started after the first ended.
  const auto logs = logs_for({"sh -c 'sleep 0.1; touch " + marker + "; exit 1'",
                              "sh -c 'test -e " + marker + " && echo after the first'"});
  spawn_sequential(logs, config);
  ASSERT_TRUE(ends_with(logs[1], "[done]"));
  EXPECT_EQ(logs[0].lines->lines(), (Lines{"[panic: retries exhausted]"}));
  EXPECT_EQ(logs[1].lines->lines(), (Lines{"after the first", "[done]"}));
}

TEST(WatchdogSupervision, ParallelCommandsRunTogether) {
  testing::TempDir dir;
  const std::string marker = dir.str() + "/second-ran";
  WatchdogConfig config;
  config.stop_on_failure = true;  // no effect in parallel mode
  // The first waits (boundedly) for a file that only the second creates.
  const auto logs = logs_for(
      {"sh -c 'i=0; while [ ! -e " + marker + " ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done; "
       "test -e " + marker + " && echo saw it'",
       "sh -c 'exit 1'", "touch " + marker});
  // The first command can only print "saw it" if the third runs while it is still waiting.
  spawn_parallel(logs, config);
  ASSERT_TRUE(ends_with(logs[0], "[done]"));
  EXPECT_EQ(logs[0].lines->lines(), (Lines{"saw it", "[done]"}));
  // Waiting for the third command's end as well before checking that the failing second one
  // panicked.
  ASSERT_TRUE(ends_with(logs[2], "[done]"));
  EXPECT_EQ(logs[1].lines->lines(), (Lines{"[panic: retries exhausted]"}));
}

}  // namespace
}  // namespace dyx::widgets
