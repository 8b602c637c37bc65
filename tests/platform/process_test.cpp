#include "build_paths.hpp"
#include "platform/process.hpp"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <span>
#include <thread>

#include "platform/child_groups.hpp"

namespace dyx::platform {
namespace {

using ::testing::ElementsAre;

Command sh(const std::string& script) { return {{"sh", "-c", script}, {}}; }

CapturedRun captured(const Command& command) {
  auto run = run_captured(command);
  EXPECT_TRUE(run.ok()) << run.error();
  return run.ok() ? std::move(*run) : CapturedRun{};
}

struct Lines {
  std::vector<std::string> lines;
  ExitOutcome exit;
};

// Stops reading after `keep` lines.
Lines lines_of(const Command& command, size_t keep = SIZE_MAX, LongLines long_lines = LongLines::Cut) {
  Lines out;
  auto exit = run_lines(command, long_lines, [&](std::span<const std::string_view> lines) {
    for (size_t i = 0; i < lines.size() && out.lines.size() < keep; ++i) out.lines.emplace_back(lines[i]);
    return out.lines.size() < keep ? LineFlow::Continue : LineFlow::Stop;
  });
  EXPECT_TRUE(exit.ok()) << exit.error();
  if (exit.ok()) out.exit = *exit;
  return out;
}

const auto any_lines = [](std::span<const std::string_view>) { return LineFlow::Continue; };

TEST(RunCaptured, ReportsExitAndBothStreams) {
  struct Case {
    std::string script;
    ExitOutcome exit;
  };
  for (const Case& c : {Case{"printf out; printf err >&2", 0}, Case{"printf out; printf err >&2; exit 3", 3},
                        Case{"printf out; printf err >&2; exit 255", 255},
                        Case{"printf out; printf err >&2; kill -KILL $$", std::nullopt}}) {
    const CapturedRun run = captured(sh(c.script));
    EXPECT_EQ(run.exit, c.exit) << c.script;
    EXPECT_EQ(run.out, "out") << c.script;
    EXPECT_EQ(run.err, "err") << c.script;
  }
}

TEST(RunCaptured, PassesArgumentsVerbatimWithEmptyInput) {
  EXPECT_EQ(captured({{"printf", "%s|", "a b", "", "$HOME", "*", "'q'"}, {}}).out, "a b||$HOME|*|'q'|");
  const CapturedRun cat = captured({{"cat"}, {}});
  EXPECT_EQ(cat.exit, 0);
  EXPECT_EQ(cat.out, "");
}

TEST(RunCaptured, OverridesReplaceInheritedVariables) {
  ::setenv("DYX_H3_PROBE", "parent", 1);
  ::setenv("DYX_H3_KEPT", "kept", 1);
  const Command command{{"sh", "-c", "printf '%s %s ' \"$DYX_H3_PROBE\" \"$DYX_H3_KEPT\"; env | grep -c ^DYX_H3_PROBE="},
                        {{"DYX_H3_PROBE", "child"}}};
  EXPECT_EQ(captured(command).out, "child kept 1\n");
}

TEST(RunCaptured, StartFailureIsTheSystemText) {
  const std::string not_executable = DYX_TEST_SOURCE_DIR "/CMakeLists.txt";
  const std::pair<Command, std::string> cases[] = {
      {{{"dyx-h3-no-such-program"}, {}}, "No such file or directory"},
      {{{"/nonexistent/dir/prog"}, {}}, "No such file or directory"},
      {{{not_executable}, {}}, "Permission denied"},
  };
  for (const auto& [command, text] : cases) {
    const auto run = run_captured(command);
    ASSERT_FALSE(run.ok()) << command.argv[0];
    EXPECT_EQ(run.error(), text);
    const auto streamed = run_lines(command, LongLines::Cut, any_lines);
    ASSERT_FALSE(streamed.ok());
    EXPECT_EQ(streamed.error(), text);
  }
}

// Written in the opposite order to the one a naive reader would drain them in.
TEST(RunCaptured, LargeOutputOnBothStreamsNeitherBlocksNorIsLost) {
  const CapturedRun run =
      captured(sh("head -c 10000000 /dev/zero | tr '\\0' e >&2; head -c 50000000 /dev/zero | tr '\\0' o"));
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out.size(), 50'000'000u);
  EXPECT_EQ(run.err.size(), 10'000'000u);
  EXPECT_EQ(run.out.find_first_not_of('o'), std::string::npos);
  EXPECT_EQ(run.err.find_first_not_of('e'), std::string::npos);
}

TEST(RunLines, SplitsLinesAndDropsWhatFollowsInvalidUtf8) {
  struct Case {
    std::string printed;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\\nb\\r\\nc", {"a", "b", "c"}},
      {"\\n\\n", {"", ""}},
      {"a\\r\\r\\nlast\\r", {"a\\r", "last\\r"}},
      {"ok\\n\\377\\nnever\\n", {"ok"}},
      {"ok\\nbad \\303 cut", {"ok"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    Lines got = lines_of(sh("printf '" + c.printed + "'"));
    for (std::string& line : got.lines) {
      for (size_t at; (at = line.find('\r')) != std::string::npos;) line.replace(at, 1, "\\r");
    }
    EXPECT_EQ(got.lines, c.lines) << c.printed;
    EXPECT_EQ(got.exit, 0) << c.printed;
  }
}

// The child goes on writing after the invalid line: it is read to its end, so it neither blocks nor dies of
// SIGPIPE, and its own exit status stands.
TEST(RunLines, OutputAfterInvalidUtf8IsDrainedNotCutOff) {
  const Lines got = lines_of(sh("printf 'ok\\n\\377\\n'; sleep 0.05; yes | head -c 1000000; echo after; exit 3"));
  EXPECT_EQ(got.lines, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(got.exit, 3);
}

TEST(RunLines, LongLineAndQuietStderrNeverBlock) {
  const Lines got = lines_of(sh("head -c 10000000 /dev/zero >&2; head -c 5000000 /dev/zero | tr '\\0' x; echo; "
                                "echo end; exit 4"),
                             SIZE_MAX, LongLines::AnswerBound);
  ASSERT_EQ(got.lines.size(), 2u);
  EXPECT_EQ(got.lines[0].size(), 5'000'000u);
  EXPECT_EQ(got.lines[1], "end");
  EXPECT_EQ(got.exit, 4);
}

// A line for a screen keeps its first 64 KiB, cut before a character, and the marker; the rest of it is dropped
// as it arrives, so an endless line costs no memory.
TEST(RunLines, LongLinesAreCutAndTheirRestDropped) {
  const Lines got = lines_of(sh("head -c 100000000 /dev/zero; echo; echo next; "
                                "printf x; yes é | head -n 40000 | tr -d '\\n'; echo; printf 'end\\r\\n'"));
  ASSERT_EQ(got.lines.size(), 4u);
  EXPECT_EQ(got.lines[0], std::string(kMaxLineBytes, '\0') + std::string(kLineCutMarker));
  EXPECT_EQ(got.lines[1], "next");
  std::string accents = "x";
  for (int i = 0; i < 32767; ++i) accents += "é";
  EXPECT_EQ(got.lines[2], accents + std::string(kLineCutMarker));
  EXPECT_EQ(got.lines[3], "end");
  EXPECT_EQ(got.exit, 0);
}

// An answer larger than the bound ends the reading and the child with everything it started, even one deaf to
// SIGTERM; the lines before it are still handed on. (One case each: a quarter of a gigabyte is read every time.)
TEST(RunLines, AnswerLargerThanTheBoundEndsTheChild) {
  std::vector<std::string> lines;
  const auto exit = run_lines(sh("trap '' TERM; echo first; head -c 1G /dev/zero"), LongLines::AnswerBound,
                              [&](std::span<const std::string_view> got) {
                                lines.insert(lines.end(), got.begin(), got.end());
                                return LineFlow::Continue;
                              });
  ASSERT_FALSE(exit.ok());
  EXPECT_EQ(exit.error(), kAnswerTooLarge);
  EXPECT_EQ(lines, (std::vector<std::string>{"first"}));
}

TEST(RunCaptured, AnswerLargerThanTheBoundEndsTheChild) {
  const CapturedRun run = captured(sh("trap '' TERM; echo err >&2; head -c 1G /dev/zero"));
  EXPECT_TRUE(run.too_large);
  EXPECT_TRUE(run.out.empty() && run.err.empty());
}

// Our own ignored SIGPIPE and blocked SIGTERM must not reach the child.
TEST(RunLines, ChildStartsWithDefaultSignalState) {
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  sigset_t term;
  sigset_t old_mask;
  ::sigemptyset(&term);
  ::sigaddset(&term, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &term, &old_mask);

  // Stopping early closes the pipe: `yes` then dies of SIGPIPE instead of exiting with a write error.
  const Lines yes = lines_of({{"yes"}, {}}, 3);
  EXPECT_THAT(yes.lines, ElementsAre("y", "y", "y"));
  EXPECT_EQ(yes.exit, std::nullopt);
  EXPECT_EQ(captured(sh("kill -TERM $$; exit 0")).exit, std::nullopt);

  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  ::sigaction(SIGPIPE, &previous, nullptr);
}

// The descriptors of a child, as numbers; those of the listing itself are gone by the time they are printed.
std::string child_descriptors() {
  return captured(sh("for f in /proc/$$/fd/*; do [ -e \"$f\" ] && printf '%s ' \"${f##*/}\"; done")).out;
}

// Children started on other threads while long-lived siblings hold their pipes: none inherits a sibling's pipe,
// so every quick command ends without waiting for the sleepers.
TEST(RunLines, ChildrenNeverInheritEachOthersPipes) {
  const std::string before = child_descriptors();
  constexpr int kSleepers = 6;
  std::vector<std::promise<pid_t>> started(kSleepers);
  std::vector<std::thread> sleepers;
  for (int i = 0; i < kSleepers; ++i) {
    sleepers.emplace_back([&, i] {
      bool first = true;
      const auto exit = run_lines(sh("echo $$; exec sleep 300"), LongLines::Cut,
                                  [&](std::span<const std::string_view> lines) {
                                    if (first) started[i].set_value(std::stoi(std::string(lines[0])));
                                    first = false;
                                    return LineFlow::Continue;
                                  });
      EXPECT_TRUE(exit.ok() && *exit == std::nullopt);
    });
  }
  std::vector<std::thread> quick;
  for (int t = 0; t < 3; ++t) {
    quick.emplace_back([] {
      for (int i = 0; i < 30; ++i) EXPECT_EQ(captured(sh("echo hi")).out, "hi\n");
    });
  }
  for (std::thread& thread : quick) thread.join();
  std::vector<pid_t> pids;
  for (auto& promise : started) pids.push_back(promise.get_future().get());
  EXPECT_EQ(child_descriptors(), before);
  for (pid_t pid : pids) ::kill(pid, SIGKILL);
  for (std::thread& thread : sleepers) thread.join();
}

// A child leads a session and a group of its own, so it has no terminal to draw on, and ending its group ends
// everything it started: the run below ends only once the grandchild, which holds the pipe, is gone.
TEST(RunLines, ChildrenLeadTheirOwnSessionAndEndWithEverythingTheyStarted) {
  std::vector<pid_t> pids;
  const auto exit = run_lines(sh("sleep 30 & echo $$; echo $!; wait"), LongLines::Cut,
                              [&](std::span<const std::string_view> lines) {
                                for (std::string_view line : lines) pids.push_back(std::stoi(std::string(line)));
                                if (pids.size() == 2) {
                                  EXPECT_EQ(::getsid(pids[0]), pids[0]);
                                  EXPECT_EQ(::getpgid(pids[0]), pids[0]);
                                  EXPECT_EQ(::getpgid(pids[1]), pids[0]);
                                  ::kill(-pids[0], SIGTERM);
                                }
                                return LineFlow::Continue;
                              });
  ASSERT_TRUE(exit.ok());
  EXPECT_EQ(*exit, std::nullopt) << "ended by the signal";
  EXPECT_EQ(pids.size(), 2u);
}

// The group told at the start is the child's own, and ending that group gets through to a child deaf to SIGTERM
// and to what it started.
TEST(RunLines, TellsTheGroupThatEndGroupEnds) {
  pid_t group = 0;
  std::thread ender;
  const auto exit = run_lines(
      sh("trap '' TERM; echo up; while :; do sleep 0.05; done"), LongLines::Cut,
      [&](std::span<const std::string_view>) {
        if (!ender.joinable()) ender = std::thread([group] { end_group(group); });
        return LineFlow::Continue;
      },
      [&](pid_t started) {
        group = started;
        EXPECT_EQ(::getpgid(started), started);
      });
  ASSERT_TRUE(ender.joinable());
  ender.join();
  ASSERT_TRUE(exit.ok());
  EXPECT_EQ(*exit, std::nullopt) << "killed";
  // The killed grandchildren are reaped by whoever inherited them.
  for (int i = 0; i < 100 && !group_is_empty(group); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(group_is_empty(group));
}

bool gone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  const auto ps = run_captured({{"ps", "-o", "stat=", "-p", std::to_string(pid)}, {}});
  return ps && (ps->out.empty() || ps->out.starts_with('Z'));
}

// Commands that ended but left something running in their group, one of them deaf to SIGTERM: the groups stay
// listed, and ending them leaves nothing behind.
TEST(ChildGroups, OutliveTheirLeaderUntilEndedWithSigkillAfterTheGrace) {
  std::vector<pid_t> grandchildren;
  for (const char* script : {"sleep 1000 >/dev/null 2>&1 & echo $!",
                             "(trap '' TERM; exec sleep 1000) >/dev/null 2>&1 & echo $!"}) {
    const Lines got = lines_of(sh(script));
    ASSERT_EQ(got.lines.size(), 1u) << script;
    EXPECT_EQ(got.exit, 0);
    grandchildren.push_back(std::stoi(got.lines[0]));
  }
  for (pid_t pid : grandchildren) EXPECT_FALSE(gone(pid)) << pid;

  end_child_groups();
  for (int i = 0; i < 50 && !std::all_of(grandchildren.begin(), grandchildren.end(), gone); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (pid_t pid : grandchildren) EXPECT_TRUE(gone(pid)) << pid;
  for (pid_t pid : grandchildren) ::kill(pid, SIGKILL);
}

TEST(RunLines, EveryChildIsReaped) {
  for (int i = 0; i < 25; ++i) {
    captured(sh("exit 1"));
    captured(sh("kill -KILL $$"));
    lines_of({{"yes"}, {}}, 1);
    EXPECT_FALSE(run_captured({{"dyx-h3-no-such-program"}, {}}).ok());
  }
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace dyx::platform
