#include "tui/terminal_input.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <system_error>

#include "platform/os_compat.hpp"

namespace dyx::tui {
namespace {

// Self-pipe: the SIGWINCH handler writes a byte, which wakes up poll(2).
int g_winch_pipe[2] = {-1, -1};

void on_winch(int) {
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up, so a failed write loses nothing.
  [[maybe_unused]] const ssize_t n = ::write(g_winch_pipe[1], &byte, 1);
  errno = saved_errno;
}

int winch_fd() {
  static const int fd = [] {
    if (!platform::open_pipe(g_winch_pipe, platform::PipeMode::NonBlocking)) return -1;
    struct sigaction action {};
    action.sa_handler = on_winch;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
    return g_winch_pipe[0];
  }();
  return fd;
}

void drain(int fd) {
  std::array<char, 64> sink{};
  while (::read(fd, sink.data(), sink.size()) > 0) {
  }
}

std::optional<ResizeEvent> window_size(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return std::nullopt;
  return ResizeEvent{size.ws_col, size.ws_row};
}

int milliseconds_until(TerminalInput::Clock::time_point when, TerminalInput::Clock::time_point now) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, INT_MAX));
}

std::string errno_text(const char* what, int err) {
  return std::string(what) + ": " + std::generic_category().message(err);
}

}  // namespace

TerminalInput::TerminalInput(int fd, std::chrono::milliseconds sequence_wait, std::chrono::milliseconds paste_wait)
    : fd_(fd), sequence_wait_(sequence_wait), paste_wait_(paste_wait) {
  winch_fd();
}

Result<bool> TerminalInput::poll(std::chrono::milliseconds timeout, int wake_fd) {
  return wait(Clock::now() + std::max(timeout, std::chrono::milliseconds(0)), wake_fd);
}

Result<Event> TerminalInput::read() {
  auto ready = wait(std::nullopt, -1);
  if (!ready) return fail(std::move(ready.error()));
  Event event = std::move(*ready_);
  ready_.reset();
  return event;
}

Result<bool> TerminalInput::wait(std::optional<Clock::time_point> deadline, int wake_fd) {
  const int winch = winch_fd();
  bool polled = false;
  for (;;) {
    if (!ready_) ready_ = decoder_.next();
    if (ready_) return true;
    if (!decoder_.has_pending_prefix()) prefix_deadline_.reset();
    const auto now = Clock::now();
    // A paste start whose end never comes (a terminal cut off mid-paste, a stray sequence) must not keep the
    // keyboard: the paste ends once its bytes pause for long.
    if (!decoder_.in_paste()) {
      paste_deadline_.reset();
    } else if (!paste_deadline_) {
      paste_deadline_ = now + paste_wait_;
    } else if (now >= *paste_deadline_) {
      decoder_.end_paste();
      paste_deadline_.reset();
      continue;
    }
    if (closed_ || (prefix_deadline_ && now >= *prefix_deadline_)) {
      decoder_.flush_pending();
      prefix_deadline_.reset();
      if ((ready_ = decoder_.next())) return true;
      if (closed_) return fail("terminal input closed");
    }
    // Checked only after one look at the descriptor, so that a zero time-out still reads what is there,
    // and checked on every round, so that a stream of bytes that make no event cannot hold the caller.
    if (polled && deadline && now >= *deadline) return false;

    auto wake = deadline;
    for (const auto& other : {prefix_deadline_, paste_deadline_}) {
      if (other && (!wake || *other < *wake)) wake = other;
    }
    // Descriptors of -1 are skipped by poll(2).
    std::array<pollfd, 3> fds{pollfd{fd_, POLLIN, 0}, pollfd{winch, POLLIN, 0}, pollfd{wake_fd, POLLIN, 0}};
    const int n = ::poll(fds.data(), fds.size(), wake ? milliseconds_until(*wake, now) : -1);
    polled = true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno_text("waiting for terminal input", errno));
    }
    if (fds[1].revents & POLLIN) {
      drain(winch);
      if (auto size = window_size(fd_)) {
        ready_ = *size;
        return true;
      }
    }
    if (fds[0].revents & POLLNVAL) return fail(errno_text("waiting for terminal input", EBADF));
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      auto status = read_bytes();
      if (!status) return fail(std::move(status.error()));
    }
    if (fds[2].revents & POLLIN) {
      if (!ready_) ready_ = decoder_.next();
      return ready_.has_value();
    }
  }
}

Status<> TerminalInput::read_bytes() {
  // A paste comes in a few reads rather than many.
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n > 0) {
      decoder_.feed(std::string_view(buffer.data(), static_cast<size_t>(n)));
      prefix_deadline_ = Clock::now() + sequence_wait_;
      // The pause a paste may take counts from its latest bytes.
      paste_deadline_.reset();
      return Ok{};
    }
    if (n == 0) {
      closed_ = true;
      return Ok{};
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Ok{};
    return fail(errno_text("reading terminal input", errno));
  }
}

}  // namespace dyx::tui
