// Children of the real program in tmux: kept away from its terminal, and ended when it quits.
#include "build_paths.hpp"
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <chrono>
#include <iterator>
#include <fstream>
#include <thread>
#include <vector>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/program_session.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using namespace std::chrono_literals;
using testing::TmuxSession;

TmuxSession::Options program(const testing::TempDir& dir, const std::string& config) {
  return testing::program_on_menu(dir, config, "echo \"exit=$?\"; ");
}

TEST(Children, CannotWriteToTheInterfacesTerminal) {
  testing::TempDir dir;
  dir.write("tty.sh",
            "printf '\\033]2;PWNED\\007\\033[?1049l' > /dev/tty\n"
            "echo '{\"wrote\":\"done\"}'\n");
  TmuxSession session(program(dir, "menu:\n  - {id: tty, title: Writes to the terminal, command: 'sh tty.sh'}\n"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Writes to the terminal"));
  const std::string title = session.format("#{pane_title}");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("\"wrote\": \"done\""));
  EXPECT_EQ(session.format("#{pane_title}"), title);
  EXPECT_EQ(session.format("#{alternate_on}"), "1");
  session.send_keys({"q"});
  EXPECT_TRUE(session.wait_for_text("exit=0"));
}

std::vector<pid_t> read_pids(const testing::TempDir& dir) {
  std::vector<pid_t> pids;
  std::ifstream in(dir.path() / "pids");
  for (pid_t pid; in >> pid;) pids.push_back(pid);
  return pids;
}

// A zombie has ended too; only its parent, which may not be us, can reap it.
bool gone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  auto ps = platform::run_captured({{"ps", "-o", "stat=", "-p", std::to_string(pid)}, {}});
  return ps && (ps->out.empty() || ps->out.starts_with('Z'));
}

TEST(Children, StillRunningOnesAreEndedWhenTheProgramQuits) {
  testing::TempDir dir;
  TmuxSession session(program(dir,
                              "menu:\n"
                              "  - {id: auto, title: Slow list, widget: autoload_items,\n"
                              "     command: \"sh -c 'echo $$ >> pids; exec sleep 300'\"}\n"
                              "  - {id: sleeper, title: Sleeper, command: \"sh -c 'echo $$ >> pids; exec sleep 300'\"}\n"
                              "  - {id: parent, title: Parent, command: \"sh -c 'sleep 300 & echo $! >> pids; echo $$ "
                              ">> pids; wait'\"}\n"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("Slow list"));
  // The second command replaces the first before either answers, which ends the first: it must have started.
  session.send_keys({"Down", "Enter"});
  std::vector<pid_t> pids;
  for (int i = 0; i < 100 && (pids = read_pids(dir)).size() < 2; ++i) std::this_thread::sleep_for(50ms);
  session.send_keys({"Down", "Enter"});
  for (int i = 0; i < 100 && (pids = read_pids(dir)).size() < 4; ++i) std::this_thread::sleep_for(50ms);
  ASSERT_EQ(pids.size(), 4u) << session.capture();

  session.send_keys({"q"});
  ASSERT_TRUE(session.wait_for_text("exit=0"));
  for (int i = 0; i < 60 && !std::all_of(pids.begin(), pids.end(), gone); ++i) std::this_thread::sleep_for(50ms);
  for (pid_t pid : pids) EXPECT_TRUE(gone(pid)) << pid;
  for (pid_t pid : pids) ::kill(pid, SIGKILL);
}

// What outlives its command: a background grandchild of a command that has answered, a command deaf to SIGTERM,
// and the grandchildren of every run of a restarting watchdog. Nothing of it is left a second after "q".
TEST(Children, NothingIsLeftASecondAfterQuitting) {
  testing::TempDir dir;
  TmuxSession session(program(dir, R"(menu:
  - {id: bg, title: Background, command: "sh -c 'sleep 1000 >/dev/null 2>&1 & echo $! >> pids; echo {}'"}
  - {id: deaf, title: Deaf, command: "sh -c 'trap \"\" TERM; echo $$ >> pids; exec sleep 1000'"}
  - id: w
    title: Restarts
    widget: watchdog
    auto_restart: true
    max_retries: 3
    restart_delay_ms: 0
    commands: ["sh -c 'sleep 1000 >/dev/null 2>&1 & echo $! >> pids; exit 1'"]
)"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("Background"));
  // Answered first: a command that has answered is not ended when the next one starts.
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("JSON Output"));
  session.send_keys({"Escape", "Down", "Enter", "Down", "Enter"});
  std::vector<pid_t> pids;
  for (int i = 0; i < 100 && (pids = read_pids(dir)).size() < 6; ++i) std::this_thread::sleep_for(50ms);
  ASSERT_EQ(pids.size(), 6u) << session.capture();
  for (pid_t pid : pids) EXPECT_FALSE(gone(pid)) << pid;

  session.send_keys({"q"});
  ASSERT_TRUE(session.wait_for_text("exit=0"));
  const auto deadline = std::chrono::steady_clock::now() + 1s;
  while (!std::all_of(pids.begin(), pids.end(), gone) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
  }
  for (pid_t pid : pids) EXPECT_TRUE(gone(pid)) << pid;
  for (pid_t pid : pids) ::kill(pid, SIGKILL);
}

#if defined(__linux__)

struct ProcessStat {
  pid_t parent = 0;
  char state = 0;
};

std::optional<ProcessStat> stat_of(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const size_t close = text.rfind(')');
  if (close == std::string::npos || close + 4 >= text.size()) return std::nullopt;
  ProcessStat stat;
  stat.state = text[close + 2];
  stat.parent = std::atoi(text.c_str() + close + 4);
  return stat;
}

std::vector<pid_t> running_children_of(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto stat = stat_of(name);
    if (stat && stat->parent == parent && stat->state != 'Z') children.push_back(std::atoi(name.c_str()));
  }
  return children;
}

size_t threads_of(pid_t pid) {
  size_t count = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/task", error), end;
       !error && it != end; it.increment(error)) {
    ++count;
  }
  return count;
}

// Enter pressed 300 times on a command that never ends: each run ends the one it replaces, so a handful of threads
// and one command are left, not hundreds.
TEST(Children, AHangingCommandStartedAgainAndAgainStaysBounded) {
  testing::TempDir dir;
  TmuxSession session(program(dir, "menu:\n  - {id: hang, title: Hang, command: 'sleep 7797'}\n"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Hang"));
  const std::vector<pid_t> shell = running_children_of(std::atoi(session.format("#{pane_pid}").c_str()));
  ASSERT_EQ(shell.size(), 1u);
  const pid_t program = shell.front();
  session.send_keys(std::vector<std::string>(300, "Enter"));
  // The filter prompt opens only once every Enter before it has been handled.
  session.send_keys({"/"});
  ASSERT_TRUE(session.wait_for_text("esc clear the filter", std::chrono::seconds(30)));

  const auto settled = [&] { return running_children_of(program).size() <= 1 && threads_of(program) <= 6; };
  for (int i = 0; i < 200 && !settled(); ++i) std::this_thread::sleep_for(50ms);
  EXPECT_LE(running_children_of(program).size(), 1u);
  EXPECT_LE(threads_of(program), 6u);
  session.send_keys({"Escape"});
  ASSERT_TRUE(session.wait_for_text("q quit"));
  session.send_keys({"q"});
  EXPECT_TRUE(session.wait_for_text("exit=0"));
}

// A daemon a command leaves in a session of its own is out of reach of group signals; quitting still ends it.
TEST(Children, ADaemonACommandLeftBehindIsEndedOnQuit) {
  testing::TempDir dir;
  TmuxSession session(program(dir, R"(menu:
  - {id: daemon, title: Daemon, command: "sh -c 'setsid sleep 7775 >/dev/null 2>&1 & echo $! >> pids; echo {}'"}
)"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Daemon"));
  session.send_keys({"Enter"});
  std::vector<pid_t> pids;
  for (int i = 0; i < 100 && (pids = read_pids(dir)).empty(); ++i) std::this_thread::sleep_for(50ms);
  ASSERT_EQ(pids.size(), 1u) << session.capture();
  for (int i = 0; i < 100 && ::getsid(pids[0]) != pids[0]; ++i) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(::getsid(pids[0]), pids[0]) << "in a session of its own";

  session.send_keys({"q"});
  ASSERT_TRUE(session.wait_for_text("exit=0"));
  for (int i = 0; i < 50 && !gone(pids[0]); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(gone(pids[0]));
  ::kill(pids[0], SIGKILL);
}

#endif

}  // namespace
}  // namespace dyx
