#include "tui/raw_mode.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "support/pty.hpp"

namespace {

using namespace dyx::tui;

termios settings(int fd) {
  termios t{};
  EXPECT_EQ(tcgetattr(fd, &t), 0);
  return t;
}

void expect_same_flags(const termios& a, const termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
}

TEST(RawMode, KeysArriveRawAndDisablingPutsTheOriginalBack) {
  dyx::testing::Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios original = settings(pty.slave());

  ASSERT_TRUE(enable_raw_mode(pty.slave()).ok());
  const termios raw = settings(pty.slave());
  EXPECT_EQ(raw.c_lflag & (ISIG | ICANON | ECHO | IEXTEN), 0u);  // Ctrl+C is a key, not a signal
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_NE(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);

  ASSERT_TRUE(enable_raw_mode(pty.slave()).ok());  // twice: the first settings stay remembered
  ASSERT_TRUE(disable_raw_mode().ok());
  expect_same_flags(settings(pty.slave()), original);
  EXPECT_TRUE(disable_raw_mode().ok());
}

TEST(RawMode, FailsOnSomethingThatIsNotATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  auto status = enable_raw_mode(fds[0]);
  ::close(fds[0]);
  ::close(fds[1]);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "failed to enable raw mode: Inappropriate ioctl for device");
}

const std::string kEntered = std::string(kScreenEnter) + std::string(kMouseOn);
const std::string kRestored = std::string(kScreenLeave) + std::string(kMouseOff) + std::string(kShowCursor);

struct ExitCase {
  const char* name;
  bool enter;                  // raw mode and the screen entered before the way out
  std::function<void()> leave;  // the way out
  int signal;                   // 0: the child ends with exit status 3
  std::string output;           // everything written to the terminal
};

TEST(RawMode, EveryWayOutRestoresTheTerminalOnlyIfItWasEntered) {
  const std::vector<ExitCase> cases = {
      {"SIGTERM", true, [] { std::raise(SIGTERM); }, SIGTERM, kEntered + kRestored},
      {"SIGHUP", true, [] { std::raise(SIGHUP); }, SIGHUP, kEntered + kRestored},
      {"SIGINT", true, [] { std::raise(SIGINT); }, SIGINT, kEntered + kRestored},
      {"abort", true, [] { std::abort(); }, SIGABRT, kEntered + kRestored},
      {"segfault", true, [] { std::raise(SIGSEGV); }, SIGSEGV, kEntered + kRestored},
      {"fatal error", true, [] { restore_terminal_now(); restore_terminal_now(); }, 0, kEntered + kRestored},
      {"normal quit", true, [] { (void)disable_raw_mode(); (void)leave_screen(); restore_terminal_now(); }, 0,
       kEntered + std::string(kScreenLeave) + std::string(kMouseOff)},
      {"never entered", false, [] { std::raise(SIGTERM); }, SIGTERM, ""},
      {"ignored at start", true, [] { std::raise(SIGQUIT); }, 0, kEntered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dyx::testing::Pty pty;
    ASSERT_TRUE(pty.ok());
    const termios original = settings(pty.slave());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      if (std::string(c.name) == "ignored at start") std::signal(SIGQUIT, SIG_IGN);
      install_terminal_restore_handlers();
      if (c.enter && !(enable_raw_mode(pty.slave()).ok() && enter_screen(pty.slave()).ok())) _exit(99);
      c.leave();
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.signal != 0) {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    EXPECT_EQ(pty.read_master(), c.output);
    if (c.name != std::string("ignored at start")) expect_same_flags(settings(pty.slave()), original);
  }
}

}  // namespace
