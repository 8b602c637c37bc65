/*
 * Forks children on a pseudo-terminal. Each child installs the restore handlers with a marking
 * hook, may enter raw mode and the alternate screen, and then leaves by a signal, an abort or an
 * explicit restore. The parent checks which bytes reached the terminal and that the terminal flags
 * match the originals. kEntered and kRestored are the byte runs expected for entering and for
 * restoring. The hook writes "!" to the terminal, so its position in the output shows that it ran
 * after the restore. A second test stops the child with SIGTSTP and then continues it.
 */
#include "tui/terminal_restore.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "support/pty.hpp"
#include "support/tty_settings.hpp"
#include "tui/raw_mode.hpp"

namespace {

using namespace dyx::tui;

using dyx::testing::expect_same_flags;
using dyx::testing::tty_settings;

// mouse reporting is part of entering only when it was asked for; the "without mouse" case expects
// neither kMouseOn nor kMouseOff.
const std::string kEntered = std::string(kScreenEnter) + std::string(kMouseOn) + std::string(kPasteOn);
const std::string kRestored =
    std::string(kScreenLeave) + std::string(kMouseOff) + std::string(kPasteOff) + std::string(kShowCursor);

// The hook marks the terminal, so the output shows that it ran, and after the restore.
int g_hook_fd = -1;
// The write's result is ignored; the byte only has to reach the pty.
void mark() { [[maybe_unused]] const ssize_t n = ::write(g_hook_fd, "!", 1); }

// Forks a child on the pty that installs the handlers (with the marking hook), enters raw mode and the screen
// when asked, then runs `body`.
pid_t start_child(const dyx::testing::Pty& pty, bool enter, const std::function<void()>& body, bool mouse = true) {
  // fork returns 0 in the child. The parent gets the pid, or -1 on failure, which the caller's
  // ASSERT_GT catches.
  const pid_t child = fork();
  if (child != 0) return child;
  // A core limit of zero keeps the abort and segfault cases from writing core files.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  // A group of its own whose parent is in the same session, so that a stop is not dropped as orphaned.
  setpgid(0, 0);
  g_hook_fd = pty.slave();
  install_terminal_restore_handlers(mark);
  // Status 99 marks a failed entry, so it cannot be mistaken for the status 3 that a returning
  // body gives.
  if (enter && !(enable_raw_mode(pty.slave()).ok() && enter_screen(pty.slave(), mouse).ok())) _exit(99);
  body();
  // Reached only when the body returns; the cases with signal 0 expect this status 3.
  _exit(3);
}

struct ExitCase {
  const char* name;
  bool enter;                  // raw mode and the screen entered before the way out
  std::function<void()> leave;  // the way out
  int signal;                   // 0: the child ends with exit status 3
  std::string output;           // everything written to the terminal
  bool mouse = true;            // mouse reporting asked for when entering
};

TEST(TerminalRestore, EveryWayOutRestoresTheTerminalOnlyIfItWasEntered) {
  // raised(sig) builds a body that raises sig inside the child.
  const auto raised = [](int sig) { return [sig] { std::raise(sig); }; };
  // In signal cases the hook's "!" follows the restore bytes; in cases ending with status 3 it
  // never appears. A second restore_terminal_now writes nothing more. After a normal quit, the
  // restore adds no bytes beyond what leave_screen wrote, and the cursor is not shown again.
  const std::vector<ExitCase> cases = {
      {"SIGTERM", true, raised(SIGTERM), SIGTERM, kEntered + kRestored + "!"},
      {"SIGHUP", true, raised(SIGHUP), SIGHUP, kEntered + kRestored + "!"},
      {"SIGINT", true, raised(SIGINT), SIGINT, kEntered + kRestored + "!"},
      {"SIGUSR1", true, raised(SIGUSR1), SIGUSR1, kEntered + kRestored + "!"},
      {"SIGUSR2", true, raised(SIGUSR2), SIGUSR2, kEntered + kRestored + "!"},
      {"SIGALRM", true, raised(SIGALRM), SIGALRM, kEntered + kRestored + "!"},
      {"SIGXCPU", true, raised(SIGXCPU), SIGXCPU, kEntered + kRestored + "!"},
      {"SIGVTALRM", true, raised(SIGVTALRM), SIGVTALRM, kEntered + kRestored + "!"},
      {"real-time signal", true, [] { std::raise(SIGRTMIN + 1); }, SIGRTMIN + 1, kEntered + kRestored + "!"},
      {"abort", true, [] { std::abort(); }, SIGABRT, kEntered + kRestored + "!"},
      {"segfault", true, raised(SIGSEGV), SIGSEGV, kEntered + kRestored + "!"},
      {"fatal error", true, [] { restore_terminal_now(); restore_terminal_now(); }, 0, kEntered + kRestored},
      {"normal quit", true, [] { (void)disable_raw_mode(); (void)leave_screen(); restore_terminal_now(); }, 0,
       kEntered + std::string(kScreenLeave) + std::string(kMouseOff) + std::string(kPasteOff)},
      {"never entered", false, raised(SIGTERM), SIGTERM, "!"},
      {"without mouse", true, raised(SIGTERM), SIGTERM,
       std::string(kScreenEnter) + std::string(kPasteOn) + std::string(kScreenLeave) + std::string(kPasteOff) +
           std::string(kShowCursor) + "!",
       false},
      {"ignored at start", true, raised(SIGQUIT), 0, kEntered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dyx::testing::Pty pty;
    ASSERT_TRUE(pty.ok());
    const termios original = tty_settings(pty.slave());
    // SIGQUIT is ignored in the parent only around the fork, so the child inherits the ignored
    // disposition. The raise then does nothing, the child exits with status 3, and only the enter
    // bytes are written.
    const bool ignored = c.name == std::string("ignored at start");
    if (ignored) std::signal(SIGQUIT, SIG_IGN);
    const pid_t child = start_child(pty, c.enter, c.leave, c.mouse);
    if (ignored) std::signal(SIGQUIT, SIG_DFL);
    ASSERT_GT(child, 0);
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
    // Skipped in the ignored case, since raw mode is never left there.
    if (!ignored) expect_same_flags(tty_settings(pty.slave()), original);
  }
}

TEST(TerminalRestore, StopRestoresAndContinueTakesTheTerminalBackForAFullRedraw) {
  dyx::testing::Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios original = tty_settings(pty.slave());
  const pid_t child = start_child(pty, true, [] {
    // No redraw may be pending before the stop.
    const bool before = take_redraw_request();
    std::raise(SIGTSTP);
    // Status 3 holds only if no request was pending before the stop, one was pending after
    // continuing, and taking it cleared it.
    _exit(!before && take_redraw_request() && !take_redraw_request() ? 3 : 4);
  });
  ASSERT_GT(child, 0);
  int status = 0;
  // WUNTRACED makes waitpid return when the child stops, not only when it ends.
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  // While the child is stopped, the terminal is already restored and its flags match the
  // originals.
  EXPECT_EQ(pty.read_master(), kEntered + kRestored);
  expect_same_flags(tty_settings(pty.slave()), original);

  ASSERT_EQ(kill(child, SIGCONT), 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 3) << "one redraw request after the stop";
  // After SIGCONT the child writes the enter bytes again.
  EXPECT_EQ(pty.read_master(), kEntered);
  // Both ICANON and ECHO must be clear.
  EXPECT_EQ(tty_settings(pty.slave()).c_lflag & (ICANON | ECHO), 0u) << "raw again";
}

}  // namespace
