// The real program in tmux, ended or stopped by signals, and fed a paste start that never ends.
#include "build_paths.hpp"
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <thread>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using namespace std::chrono_literals;
using testing::TmuxSession;

const std::string kMenuHint = "↑/↓ select • Enter open • r refresh • esc back • q quit";

// The program on the screen, started under a shell with job control (so that a stop is not dropped as in an
// orphaned process group). Its pid is known; when it ends or stops the shell prints "ended=" and its status,
// and the Enter key then resumes a stopped program in the foreground.
struct Program {
  testing::TempDir dir;
  TmuxSession session{options(dir)};
  pid_t pid = 0;

  Program() {
    if (!session.started() || !session.wait_for_text(kMenuHint)) return;
    for (int i = 0; i < 200 && pid <= 0; ++i) {
      if (!(std::ifstream(dir.path() / "pid") >> pid)) std::this_thread::sleep_for(50ms);
    }
  }

  static TmuxSession::Options options(const testing::TempDir& dir) {
    const std::string nav = dir.write("nav.yaml", "menu:\n  - {id: info, title: Info, command: '${APP_BIN} info'}\n");
    return TmuxSession::Options{
        100, 30, {{"DYX_APP_BIN", testing::bin_path("example-app")}, {"DYX_TUI_NAV", nav}}, dir.str(),
        "set -m; sh -c 'echo $$ > pid; exec \"$0\"' '" + testing::bin_path("dyx-tui") +
            "'; echo \"ended=$?\"; read line; fg; echo \"exit=$?\"; sleep 60"};
  }
};

// The line discipline's flags as stty prints them, e.g. "icanon" or "-icanon".
std::string tty_flags(TmuxSession& session) {
  auto run = platform::run_captured({{"sh", "-c", "stty -a < \"$0\"", session.format("#{pane_tty}")}, {}});
  return run ? run->out : "";
}

bool cooked(TmuxSession& session) {
  const std::string flags = tty_flags(session);
  return flags.find(" icanon") != std::string::npos && flags.find(" echo ") != std::string::npos;
}

void expect_terminal_restored(TmuxSession& session) {
  EXPECT_EQ(session.format("#{alternate_on}"), "0");
  EXPECT_EQ(session.format("#{mouse_any_flag}"), "0");
  EXPECT_TRUE(session.cursor_visible());
  EXPECT_TRUE(cooked(session)) << tty_flags(session);
}

TEST(TerminalRestore, SignalsThatEndTheProgramLeaveTheTerminalAsItWas) {
  for (const int sig : {SIGUSR1, SIGXCPU}) {
    SCOPED_TRACE(sig);
    Program program;
    TmuxSession& session = program.session;
    ASSERT_GT(program.pid, 0) << session.capture();
    ASSERT_EQ(session.format("#{alternate_on}"), "1");
    ::kill(program.pid, sig);
    ASSERT_TRUE(session.wait_for_text("ended=" + std::to_string(128 + sig)));
    expect_terminal_restored(session);
  }
}

TEST(TerminalRestore, AStopGivesTheTerminalBackAndContinuingRedrawsTheWholeScreen) {
  Program program;
  TmuxSession& session = program.session;
  ASSERT_GT(program.pid, 0) << session.capture();

  ::kill(program.pid, SIGTSTP);
  ASSERT_TRUE(session.wait_for_text("ended="));
  expect_terminal_restored(session);

  session.send_keys({"Enter"});  // fg
  std::string screen;
  ASSERT_TRUE(session.wait_until([](const std::string& s) { return s.find(kMenuHint) != std::string::npos; }, screen))
      << "the rows that never change are drawn again:\n" << screen;
  EXPECT_EQ(session.format("#{alternate_on}"), "1");
  EXPECT_FALSE(cooked(session)) << tty_flags(session);
  EXPECT_FALSE(session.cursor_visible());
  session.send_keys({"q"});
  EXPECT_TRUE(session.wait_for_text("exit=0"));
}

TEST(TerminalRestore, APasteStartThatNeverEndsDoesNotLockTheKeyboard) {
  Program program;
  TmuxSession& session = program.session;
  ASSERT_GT(program.pid, 0) << session.capture();
  session.send_keys({"-l", "\x1b[200~pasted"});
  // Keys typed right after it still belong to the paste; a moment later they act again.
  bool quit = false;
  for (int attempt = 0; attempt < 10 && !quit; ++attempt) {
    session.send_keys({"q"});
    quit = session.wait_for_text("ended=0", 500ms);
  }
  EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace dyx
