#include "platform/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/child_groups.hpp"
#include "platform/json.hpp"
#include "platform/os_compat.hpp"

extern char** environ;

namespace dyx::platform {
namespace {

constexpr size_t kChunk = 64 * 1024;

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }

  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read;
  Fd write;
};

// Close-on-exec, so a child started by another thread never inherits either end: a leaked write end would keep
// this pipe's reader from ever seeing the end of the output.
Result<Pipe> make_pipe() {
  int fds[2];
  if (auto opened = open_pipe(fds); !opened) return fail(system_error_text(opened.error()));
  return Pipe{Fd(fds[0]), Fd(fds[1])};
}

ssize_t read_some(int fd, char* into, size_t size) {
  ssize_t n;
  do {
    n = ::read(fd, into, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

// Owns the spawn attributes and file actions for the length of one posix_spawnp call.
class SpawnSetup {
 public:
  SpawnSetup() {
    actions_ok_ = ::posix_spawn_file_actions_init(&actions_) == 0;
    attr_ok_ = ::posix_spawnattr_init(&attr_) == 0;
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() {
    if (actions_ok_) ::posix_spawn_file_actions_destroy(&actions_);
    if (attr_ok_) ::posix_spawnattr_destroy(&attr_);
  }

  // The first error code of setting everything up, or 0. `err_fd` < 0 sends standard error to /dev/null.
  int prepare(int out_fd, int err_fd) {
    if (!actions_ok_ || !attr_ok_) return ENOMEM;
    sigset_t all;
    sigset_t none;
    // Not ::-qualified: they may be macros.
    sigfillset(&all);
    sigemptyset(&none);
    // In a session of its own, without a terminal, a child cannot retitle, redraw or read the interface's one;
    // and as the leader of its own group it can be ended together with everything it started.
    const auto flags = static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK |
                                          spawn_close_other_fds_flag() | new_session_spawn_flag());
    // An interface that ignores SIGPIPE must not pass that on: exec keeps ignored signals.
    const int steps[] = {
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
        ::posix_spawn_file_actions_adddup2(&actions_, out_fd, STDOUT_FILENO),
        err_fd >= 0 ? ::posix_spawn_file_actions_adddup2(&actions_, err_fd, STDERR_FILENO)
                    : ::posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0),
        ::posix_spawnattr_setsigdefault(&attr_, &all),
        ::posix_spawnattr_setsigmask(&attr_, &none),
        ::posix_spawnattr_setflags(&attr_, flags),
    };
    for (int rc : steps) {
      if (rc != 0) return rc;
    }
    return 0;
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attr_{};
  bool actions_ok_ = false;
  bool attr_ok_ = false;
};

// Our environment as "NAME=value" entries, with the overrides replacing variables of the same name.
std::vector<std::string> child_environment(const Command& command) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    bool overridden = false;
    for (const auto& [override_name, value] : command.env) overridden = overridden || override_name == name;
    if (!overridden) entries.emplace_back(text);
  }
  for (const auto& [name, value] : command.env) entries.push_back(name + "=" + value);
  return entries;
}

std::vector<char*> c_strings(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

Result<pid_t> spawn(const Command& command, int out_fd, int err_fd) {
  if (command.argv.empty()) return fail(system_error_text(EINVAL));
  SpawnSetup setup;
  if (const int rc = setup.prepare(out_fd, err_fd); rc != 0) return fail(system_error_text(rc));
  std::vector<std::string> args = command.argv;
  std::vector<std::string> env = child_environment(command);
  std::vector<char*> argv = c_strings(args);
  std::vector<char*> envp = c_strings(env);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], setup.actions(), setup.attr(), argv.data(), envp.data());
  if (rc != 0) return fail(system_error_text(rc));
  add_child_group(pid);
  return pid;
}

ExitOutcome wait_for(pid_t pid) {
  // Ended but not yet reaped, the child keeps its pid until it is unlisted: a group signal sent on quit in the
  // meantime can never reach a stranger that got the pid again.
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  remove_child_group(pid);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

// Reads both streams together until both end, so a child can never block on one of them while we wait on the
// other.
void drain_both(const Fd& out, std::string& out_text, const Fd& err, std::string& err_text) {
  std::array<pollfd, 2> fds{{{out.get(), POLLIN, 0}, {err.get(), POLLIN, 0}}};
  std::array<std::string*, 2> texts{&out_text, &err_text};
  std::array<char, kChunk> chunk;
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read_some(fds[i].fd, chunk.data(), chunk.size());
      if (n > 0) {
        texts[i]->append(chunk.data(), size_t(n));
      } else {
        fds[i].fd = -1;  // end of the stream, or a read error
      }
    }
  }
}

// False when reading has to stop.
bool deliver(std::string_view line, const LineHandler& on_line) {
  return is_valid_utf8(line) && on_line(line) == LineFlow::Continue;
}

void read_lines(int fd, const LineHandler& on_line) {
  std::string pending;
  std::array<char, kChunk> chunk;
  for (;;) {
    const ssize_t n = read_some(fd, chunk.data(), chunk.size());
    if (n < 0) return;
    if (n == 0) break;
    // Only the new bytes are searched, so one very long line costs linear time.
    size_t search_from = pending.size();
    pending.append(chunk.data(), size_t(n));
    size_t begin = 0;
    for (size_t newline; (newline = pending.find('\n', search_from)) != std::string::npos;) {
      size_t end = newline;
      if (end > begin && pending[end - 1] == '\r') --end;
      if (!deliver(std::string_view(pending).substr(begin, end - begin), on_line)) return;
      begin = search_from = newline + 1;
    }
    pending.erase(0, begin);
  }
  if (!pending.empty()) deliver(pending, on_line);
}

}  // namespace

Result<CapturedRun> run_captured(const Command& command) {
  auto out = make_pipe();
  if (!out) return fail(std::move(out.error()));
  auto err = make_pipe();
  if (!err) return fail(std::move(err.error()));
  const auto pid = spawn(command, out->write.get(), err->write.get());
  // Our copies of the write ends would keep the streams from ever ending.
  out->write.reset();
  err->write.reset();
  if (!pid) return fail(pid.error());
  CapturedRun run;
  drain_both(out->read, run.out, err->read, run.err);
  out->read.reset();
  err->read.reset();
  run.exit = wait_for(*pid);
  return run;
}

Result<ExitOutcome> run_lines(const Command& command, const LineHandler& on_line) {
  auto out = make_pipe();
  if (!out) return fail(std::move(out.error()));
  const auto pid = spawn(command, out->write.get(), -1);
  out->write.reset();
  if (!pid) return fail(pid.error());
  try {
    read_lines(out->read.get(), on_line);
  } catch (...) {
    out->read.reset();
    wait_for(*pid);
    throw;
  }
  // Closed before waiting: a child still writing then ends on SIGPIPE instead of blocking forever.
  out->read.reset();
  return wait_for(*pid);
}

}  // namespace dyx::platform
