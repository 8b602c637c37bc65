/*
 * Tests the supervisor, which runs a group of commands under a WatchdogConfig and writes each
 * command's output and status markers such as [done], [retry…], [panic…], [stopped] and
 * [restarted] into that command's log. It can retry, stop or restart single commands. Supervision
 * threads are detached, so tests poll through eventually until running() turns false or a log ends
 * with an expected line. Commands print their process ids, which pid_in reads and gone checks to
 * prove that stops and restarts end the processes.
 */
#include "services/supervisor.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace dyx::services {
namespace {

using Lines = std::vector<std::string>;
using state::Supervision;
using state::WatchdogConfig;
using namespace std::chrono_literals;

WatchdogConfig restarting(uint64_t retries, uint64_t delay_ms) {
  WatchdogConfig config;
  config.auto_restart = true;
  config.max_retries = retries;
  config.restart_delay_ms = delay_ms;
  return config;
}

Lines lines_of(const Supervision& supervision, size_t command = 0) {
  // Indexes the logs without a bounds check, so command must be a valid position.
  return supervision.logs()[command].lines->lines();
}

// Polls (the supervision threads are detached) until `done` holds, for ten seconds at most.
template <class Done>
bool eventually(Done done) {
  // 1000 tries 10ms apart give the ten-second limit.
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

bool ends(const std::shared_ptr<Supervision>& supervision) {
  return eventually([&] { return !supervision->running(); });
}

bool ends_with(const Supervision& supervision, size_t command, const std::string& last) {
  return eventually([&] {
    const Lines lines = lines_of(supervision, command);
    return !lines.empty() && lines.back() == last;
  });
}

// Held by shared_ptr because supervise shares it with its threads;
// StopCutsAPauseAndSkipsAWaitingCommand watches use_count fall back to 1.
std::shared_ptr<Supervision> started(std::vector<std::string> commands, WatchdogConfig config = {}) {
  auto supervision = std::make_shared<Supervision>(std::move(commands), std::move(config));
  supervise(supervision);
  return supervision;
}

// The process id a command printed as its line `index`.
pid_t pid_in(const Supervision& supervision, size_t index) {
  // Throws if the line is missing or does not start with a number.
  return std::stoi(lines_of(supervision).at(index));
}

// Signal 0 only probes; nonzero means no such process could be signalled.
bool gone(pid_t pid) { return ::kill(pid, 0) != 0; }

TEST(WatchdogSupervision, LogLinesOfOneCommand) {
  struct Case {
    const char* name;
    std::string cmd;
    WatchdogConfig config;
    Lines lines;
  };
  WatchdogConfig any_exit;
  any_exit.allowed_exit_codes = {};
  WatchdogConfig zero_or_two;
  zero_or_two.allowed_exit_codes = {0, 2};
  WatchdogConfig no_restart = restarting(5, 0);
  no_restart.auto_restart = false;
  WatchdogConfig with_hook;
  with_hook.on_panic_exit_cmd = "sh -c 'echo hook ran; exit 9'";
  const std::string missing = "/nonexistent/program-that-is-not-there";
  WatchdogConfig show_stderr;
  show_stderr.stderr_lines = state::StderrLines::Show;
  const std::string long_err_line = "! " + platform::cut_long_line(std::string(70000, 'x'));

  // The default config accepts exit 0 and does not restart, so exit 3 panics at once. Each retry
  // logs its count and delay before running again. An empty allowed list accepts any code but not
  // a signal. A spawn failure counts as a failed run. An unterminated quote is reported like a
  // blank command. The panic hook's output follows the panic line, and its own exit 9 is not
  // reported. Standard error is dropped unless shown, and shown lines get a "! " prefix.
  const Case cases[] = {
      {"success", "sh -c 'echo hi; echo there'", {}, {"hi", "there", "[done]"}},
      {"exit code not allowed", "sh -c 'echo hi; exit 3'", {}, {"hi", "[panic: retries exhausted]"}},
      {"two retries",
       "sh -c 'echo run; exit 1'",
       restarting(2, 10),
       {"run", "[retry 1/2 in 10ms]", "run", "[retry 2/2 in 10ms]", "run", "[panic: retries exhausted]"}},
      {"restart off runs once", "sh -c 'echo run; exit 1'", no_restart, {"run", "[panic: retries exhausted]"}},
      {"empty list accepts any exit code", "sh -c 'exit 7'", any_exit, {"[done]"}},
      {"empty list still rejects a signal", "sh -c 'kill -9 $$'", any_exit, {"[panic: retries exhausted]"}},
      {"listed code", "sh -c 'exit 2'", zero_or_two, {"[done]"}},
      {"spawn error counts as a failed run",
       missing,
       restarting(1, 0),
       {"[spawn error] No such file or directory", "[retry 1/1 in 0ms]", "[spawn error] No such file or directory",
        "[panic: retries exhausted]"}},
      {"blank command", "   ", {}, {"[error] empty command", "[panic: retries exhausted]"}},
      {"unterminated quote", "echo 'open", {}, {"[error] empty command", "[panic: retries exhausted]"}},
      {"panic hook output lands in the same log",
       "sh -c 'exit 1'",
       with_hook,
       {"[panic: retries exhausted]", "[panic hook] running: sh -c 'echo hook ran; exit 9'", "hook ran"}},
      {"standard error is discarded by default", "sh -c 'echo err >&2; echo out'", {}, {"out", "[done]"}},
      {"standard error interleaved when shown",
       "sh -c 'echo out1; sleep 0.1; echo err1 >&2; sleep 0.1; echo out2; sleep 0.1; printf err2 >&2'",
       show_stderr,
       {"out1", "! err1", "out2", "! err2", "[done]"}},
      {"standard error lines are cut like any line",
       "sh -c '(head -c 70000 /dev/zero | tr \\\\0 x; echo) >&2'",
       show_stderr,
       {long_err_line, "[done]"}},
      {"standard error ends at invalid UTF-8", "sh -c \"printf 'e\\n\\377\\nf\\n' >&2\"", show_stderr,
       {"! e", "[done]"}},
      {"colours read into styles, other sequences removed", "printf '\\033[31mred\\033[0m\\033[2K plain\\n'", {},
       {"red plain", "[done]"}},
      {"standard input is empty", "sh -c 'cat; echo end'", {}, {"end", "[done]"}},
      {"carriage returns dropped, output ends at invalid UTF-8", "printf 'a\\r\\nb\\n\\377\\nc\\n'", {},
       {"a", "b", "[done]"}},
      // Still read after the invalid line, so writing more neither blocks nor kills the child.
      {"output after invalid UTF-8 is drained",
       "sh -c \"printf 'ok\\\\n\\\\377\\\\n'; sleep 0.05; yes | head -c 1000000\"", {}, {"ok", "[done]"}},
      {"no JSON switch for supervised children", "sh -c 'echo ${DYX_TUI_JSON:-unset}'", {}, {"unset", "[done]"}},
  };
  testing::ScopedEnv env;
  // With the variable unset here, "unset" proves the supervisor does not set it for its children.
  env.unset("DYX_TUI_JSON");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto supervision = started({c.cmd}, c.config);
    ASSERT_TRUE(ends(supervision));
    EXPECT_EQ(lines_of(*supervision), c.lines);
  }
}

TEST(WatchdogSupervision, WaitsTheDelayBeforeEachRestart) {
  const auto start = std::chrono::steady_clock::now();
  const auto supervision = started({"sh -c 'exit 1'"}, restarting(2, 60));
  ASSERT_TRUE(ends(supervision));
  // Two restarts, each after 60ms, must take at least 120ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 120ms);
}

TEST(WatchdogSupervision, PlaceholdersAreExpanded) {
  testing::ScopedEnv env;
  env.set("DYX_WATCHDOG_WORD", "expanded");
  const auto supervision = started({"echo ${DYX_WATCHDOG_WORD}"});
  ASSERT_TRUE(ends(supervision));
  EXPECT_EQ(lines_of(*supervision), (Lines{"expanded", "[done]"}));
}

TEST(WatchdogSupervision, SequentialStopsAtTheFirstFailureWhenAsked) {
  testing::TempDir dir;
  const std::string marker = dir.str() + "/started";
  WatchdogConfig config;
  config.sequential = true;
  config.stop_on_failure = true;
  const auto supervision = started({"sh -c 'exit 1'", "touch " + marker, "touch " + marker}, config);
  ASSERT_TRUE(ends(supervision));
  EXPECT_EQ(lines_of(*supervision, 0), (Lines{"[panic: retries exhausted]"}));
  EXPECT_EQ(lines_of(*supervision, 1), (Lines{"[aborted by stop_on_failure]"}));
  EXPECT_EQ(lines_of(*supervision, 2), (Lines{"[aborted by stop_on_failure]"}));
  // The marker would exist if either later command had run.
  EXPECT_FALSE(std::filesystem::exists(marker)) << "no later command was started";
}

TEST(WatchdogSupervision, SequentialGoesOnAfterAFinalFailure) {
  testing::TempDir dir;
  const std::string marker = dir.str() + "/first-ended";
  WatchdogConfig config;
  config.sequential = true;
  // The first creates the marker just before failing, so the second prints only if it started
  // after the first ended.
  const auto supervision = started({"sh -c 'sleep 0.1; touch " + marker + "; exit 1'",
                                   "sh -c 'test -e " + marker + " && echo after the first'"},
                                  config);
  ASSERT_TRUE(ends(supervision));
  EXPECT_EQ(lines_of(*supervision, 0), (Lines{"[panic: retries exhausted]"}));
  EXPECT_EQ(lines_of(*supervision, 1), (Lines{"after the first", "[done]"}));
}

TEST(WatchdogSupervision, ParallelCommandsRunTogether) {
  testing::TempDir dir;
  const std::string marker = dir.str() + "/second-ran";
  WatchdogConfig config;
  config.stop_on_failure = true;  // no effect in parallel mode
  // The first waits (boundedly) for a file that only the second creates.
  const auto supervision = started(
      {"sh -c 'i=0; while [ ! -e " + marker + " ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done; "
       "test -e " + marker + " && echo saw it'",
       "sh -c 'exit 1'", "touch " + marker},
      config);
  ASSERT_TRUE(ends(supervision));
  EXPECT_EQ(lines_of(*supervision, 0), (Lines{"saw it", "[done]"}));
  // The failing second command must not stop the third.
  EXPECT_EQ(lines_of(*supervision, 1), (Lines{"[panic: retries exhausted]"}));
  EXPECT_EQ(lines_of(*supervision, 2), (Lines{"[done]"}));
}

// A stop ends the whole group, the SIGTERM-deaf included, and the retry budget left does not bring the command
// back. A command that has ended has nothing to stop.
TEST(WatchdogSupervision, StopEndsTheGroupForGood) {
  // The shell ignores SIGTERM and prints its own pid, then its sleeper's.
  const auto supervision = started({"sh -c 'trap \"\" TERM; echo $$; sleep 1000 & echo $!; wait'"}, restarting(5, 0));
  ASSERT_TRUE(eventually([&] { return lines_of(*supervision).size() == 2; }));
  const pid_t shell = pid_in(*supervision, 0), sleeper = pid_in(*supervision, 1);

  stop_command(supervision, 0);
  // The marker is written and running() turns false before stop_command returns.
  EXPECT_EQ(lines_of(*supervision).back(), "[stopped]") << "at once";
  EXPECT_FALSE(supervision->running());
  EXPECT_TRUE(eventually([&] { return gone(shell) && gone(sleeper); }));
  std::this_thread::sleep_for(100ms);
  // Five retries remained, yet after 100ms nothing has been added.
  EXPECT_EQ(lines_of(*supervision).back(), "[stopped]") << "no restart, nor a word of the ended run";
  stop_command(supervision, 0);
  // Two pids and one [stopped]: a second stop writes nothing.
  EXPECT_EQ(lines_of(*supervision).size(), 3u);
}

// A stop ends a pause before a restart at once (not after its minute), and a command whose turn has not come in
// a sequence is passed over; the sequence goes on after a stopped command as after a finished one.
TEST(WatchdogSupervision, StopCutsAPauseAndSkipsAWaitingCommand) {
  const auto pausing = started({"sh -c 'exit 1'"}, restarting(1, 60'000));
  ASSERT_TRUE(ends_with(*pausing, 0, "[retry 1/1 in 60000ms]"));
  stop_command(pausing, 0);
  EXPECT_FALSE(pausing->running());
  // The pausing thread has let go of its shared reference.
  EXPECT_TRUE(eventually([&] { return pausing.use_count() == 1; })) << "the pausing thread has ended";

  WatchdogConfig sequence;
  sequence.sequential = true;
  sequence.stop_on_failure = true;
  const auto supervision = std::make_shared<Supervision>(
      std::vector<std::string>{"sh -c 'echo first; exec sleep 1000'", "echo second", "echo third"}, sequence);
  // Stopped before supervise starts, so command 1 is never run.
  stop_command(supervision, 1);
  supervise(supervision);
  ASSERT_TRUE(ends_with(*supervision, 0, "first"));
  stop_command(supervision, 0);
  ASSERT_TRUE(ends(supervision));
  EXPECT_EQ(lines_of(*supervision, 0), (Lines{"first", "[stopped]"}));
  EXPECT_EQ(lines_of(*supervision, 1), (Lines{"[stopped]"}));
  // A stopped command is not a failure, so stop_on_failure still lets the third run.
  EXPECT_EQ(lines_of(*supervision, 2), (Lines{"third", "[done]"}));
}

// A restart comes with a fresh retry budget, whether the command has ended or still runs (its child is ended
// first: never two at once).
TEST(WatchdogSupervision, RestartRunsAgainWithAFreshBudget) {
  const auto failing = started({"sh -c 'echo run; exit 1'"}, restarting(1, 0));
  ASSERT_TRUE(ends(failing));
  restart_command(failing, 0);
  ASSERT_TRUE(ends(failing));
  // After [restarted], the full budget of one retry is spent again.
  EXPECT_EQ(lines_of(*failing), (Lines{"run", "[retry 1/1 in 0ms]", "run", "[panic: retries exhausted]", "[restarted]",
                                       "run", "[retry 1/1 in 0ms]", "run", "[panic: retries exhausted]"}));

  const auto serving = started({"sh -c 'echo $$; exec sleep 1000'"});
  ASSERT_TRUE(eventually([&] { return lines_of(*serving).size() == 1; }));
  const pid_t first = pid_in(*serving, 0);
  restart_command(serving, 0);
  // Expects the old pid, [restarted], then the new pid.
  ASSERT_TRUE(eventually([&] { return lines_of(*serving).size() == 3; }));
  EXPECT_EQ(lines_of(*serving)[1], "[restarted]");
  // The first process is already gone when the new one prints, so the two never run together.
  EXPECT_TRUE(gone(first));
  const pid_t second = pid_in(*serving, 2);
  EXPECT_NE(second, first);
  stop_command(serving, 0);
  EXPECT_TRUE(eventually([&] { return gone(second); }));
  EXPECT_EQ(lines_of(*serving).back(), "[stopped]");
}

}  // namespace
}  // namespace dyx::services
