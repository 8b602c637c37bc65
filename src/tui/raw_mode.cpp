#include "tui/raw_mode.hpp"

#include <termios.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/fd_io.hpp"

namespace dyx::tui {
namespace {

// Read from signal handlers on any thread, so lock-free atomics only. g_saved is written before g_raw is set.
std::atomic<bool> g_raw{false};
std::atomic<bool> g_screen{false};
std::atomic<bool> g_mouse{false};
std::atomic<int> g_raw_fd{-1};
std::atomic<int> g_screen_fd{-1};
termios g_saved{};
termios g_raw_settings{};
// What suspend_terminal_now turned off.
std::atomic<bool> g_raw_suspended{false};
std::atomic<bool> g_screen_suspended{false};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// For signal handlers: no allocation, no error text (platform::write_all may build one).
bool write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

Status<> write_status(int fd, std::string_view bytes, const char* what) {
  auto written = platform::write_all(fd, bytes);
  if (!written) return fail(std::string(what) + ": " + written.error());
  return Ok{};
}

}  // namespace

Status<> enable_raw_mode(int fd) {
  if (g_raw.load()) return Ok{};
  termios original{};
  if (tcgetattr(fd, &original) != 0) {
    return fail("failed to enable raw mode: " + std::generic_category().message(errno));
  }
  termios raw = original;
  raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Armed before the switch, so a signal arriving in between still restores.
  g_saved = original;
  g_raw_settings = raw;
  g_raw_fd.store(fd);
  g_raw.store(true);
  if (tcsetattr(fd, TCSAFLUSH, &raw) != 0) {
    const int err = errno;
    g_raw.store(false);
    return fail("failed to enable raw mode: " + std::generic_category().message(err));
  }
  return Ok{};
}

Status<> disable_raw_mode() {
  if (!g_raw.exchange(false)) return Ok{};
  // Flushing drops unread input, so late mouse reports do not spill into the shell.
  if (tcsetattr(g_raw_fd.load(), TCSAFLUSH, &g_saved) != 0) {
    return fail("failed to disable raw mode: " + std::generic_category().message(errno));
  }
  return Ok{};
}

Status<> enter_screen(int fd, bool mouse) {
  g_screen_fd.store(fd);
  g_mouse.store(mouse);
  g_screen.store(true);
  return write_status(fd, std::string(kScreenEnter) + std::string(mouse ? kMouseOn : "") + std::string(kPasteOn),
                      "failed to enter the screen");
}

Status<> leave_screen() {
  if (!g_screen.exchange(false)) return Ok{};
  return write_status(g_screen_fd.load(),
                      std::string(kScreenLeave) + std::string(g_mouse.load() ? kMouseOff : "") + std::string(kPasteOff),
                      "failed to leave the screen");
}

void restore_terminal_now() {
  const int saved_errno = errno;
  if (g_raw.exchange(false)) tcsetattr(g_raw_fd.load(), TCSAFLUSH, &g_saved);
  if (g_screen.exchange(false)) {
    const int fd = g_screen_fd.load();
    write_fully(fd, kScreenLeave);
    if (g_mouse.load()) write_fully(fd, kMouseOff);
    write_fully(fd, kPasteOff);
    write_fully(fd, kShowCursor);
  }
  errno = saved_errno;
}

void suspend_terminal_now() {
  const bool raw = g_raw.load();
  const bool screen = g_screen.load();
  restore_terminal_now();
  if (raw) g_raw_suspended.store(true);
  if (screen) g_screen_suspended.store(true);
}

void resume_terminal_now() {
  const int saved_errno = errno;
  const int fd = g_raw_fd.load();
  // In the background, taking the terminal would stop the program again; the next SIGCONT tries once more.
  if (const pid_t foreground = tcgetpgrp(fd); g_raw_suspended.load() && foreground > 0 && foreground != getpgrp()) {
    return;
  }
  if (g_raw_suspended.exchange(false)) {
    tcsetattr(fd, TCSAFLUSH, &g_raw_settings);
    g_raw.store(true);
  }
  if (g_screen_suspended.exchange(false)) {
    const int screen_fd = g_screen_fd.load();
    write_fully(screen_fd, kScreenEnter);
    if (g_mouse.load()) write_fully(screen_fd, kMouseOn);
    write_fully(screen_fd, kPasteOn);
    g_screen.store(true);
  }
  errno = saved_errno;
}

}  // namespace dyx::tui
