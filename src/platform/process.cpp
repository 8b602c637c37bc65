#include "platform/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

#include "platform/child_groups.hpp"
#include "platform/child_request.hpp"
#include "platform/command_trace.hpp"
#include "platform/graceful_end.hpp"
#include "platform/json.hpp"
#include "platform/os_compat.hpp"

extern char** environ;

namespace dyx::platform {
namespace {

// Reads take up to a pipe's whole buffer at once.
constexpr size_t kBlock = 64 * 1024;
// How long a reader lets a chatty child's lines gather before the next read: unseen on a screen drawn five times
// a second, and it turns thousands of reads a second into a hundred.
constexpr auto kGatherPause = std::chrono::milliseconds(10);
// How often the end of a child is looked for while something it started still holds its standard error.
constexpr int kStderrEndPollMs = 200;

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

ssize_t read_block(int fd, std::vector<char>& block) {
  ssize_t n;
  do {
    n = ::read(fd, block.data(), block.size());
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
  // A request nobody waits for any more starts nothing.
  ChildRequest* request = current_child_request();
  if (request != nullptr && request->abandoned()) return fail(system_error_text(ECANCELED));
  // Once the program is quitting nothing starts, and what starts before is listed before it can be missed.
  if (!begin_child_start()) return fail(system_error_text(ECANCELED));
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], setup.actions(), setup.attr(), argv.data(), envp.data());
  if (rc == 0) add_child_group(pid);
  end_child_start();
  if (rc != 0) return fail(system_error_text(rc));
  if (request != nullptr) request->started(pid);
  return pid;
}

// Whether the child has ended, and then in `end` how, read without reaping it; waits for the end when `block`
// is set. A child that cannot be waited for counts as ended without an exit code or a signal.
bool read_exit(pid_t pid, bool block, ChildEnd& end) {
  siginfo_t info{};
  info.si_pid = 0;
  const int options = WEXITED | WNOWAIT | (block ? 0 : WNOHANG);
  end.exit.reset();
  end.signal.reset();
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, options) < 0) {
    if (errno != EINTR) return true;
  }
  if (info.si_pid == 0) return false;
  if (info.si_code == CLD_EXITED) end.exit = info.si_status;
  if (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED) end.signal = info.si_status;
  return true;
}

// The leader is left to child_groups, which reaps it once its group is empty: until then its number cannot pass
// to a stranger's group.
ChildEnd finish_child(pid_t pid, ChildEnd end) {
  if (ChildRequest* request = current_child_request()) request->ended(pid);
  leader_ended(pid);
  return end;
}

ChildEnd wait_for(pid_t pid) {
  ChildEnd end;
  read_exit(pid, true, end);
  return finish_child(pid, end);
}

// The treatment of quitting for one child: SIGTERM to its group, SIGKILL to what is left of it after the grace.
ChildEnd end_child(pid_t pid) {
  ChildEnd end;
  bool ended = false;
  const auto gone = [&] {
    ended = ended || read_exit(pid, false, end);
    return ended && only_leader_left(pid);
  };
  const bool in_grace = end_with_grace([pid](int sig) { signal_listed_group(pid, sig); }, gone, kEndGraceMs);
  if (!in_grace && !ended) read_exit(pid, true, end);
  return finish_child(pid, end);
}

// Reads both streams together until both end, so a child can never block on one of them while we wait on the
// other. False when a stream passed the answer bound; reading then stopped.
bool drain_both(const Fd& out, std::string& out_text, const Fd& err, std::string& err_text) {
  std::array<pollfd, 2> fds{{{out.get(), POLLIN, 0}, {err.get(), POLLIN, 0}}};
  std::array<std::string*, 2> texts{&out_text, &err_text};
  std::vector<char> block(kBlock);
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return true;
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read_block(fds[i].fd, block);
      if (n <= 0) {
        fds[i].fd = -1;  // end of the stream, or a read error
        continue;
      }
      if (texts[i]->size() + size_t(n) > kMaxAnswerBytes) return false;
      texts[i]->append(block.data(), size_t(n));
    }
  }
  return true;
}

enum class Reading { On, Stopped, Invalid, TooLarge };

std::chrono::milliseconds ran_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// One child's row in the command log of the thread's trace; nothing without a trace. Started before the spawn, so
// that a command that cannot start is on record too.
class Recorded {
 public:
  explicit Recorded(const Command& command) {
    const CommandTrace* trace = current_command_trace();
    if (trace == nullptr || !trace->log) return;
    log_ = trace->log.get();
    id_ = log_->started(shown(command), trace->origin);
  }

  void ended(const ChildEnd& end, uint64_t out_bytes, std::string err_tail) {
    if (log_) log_->finished(id_, CommandFinish{end, std::nullopt, out_bytes, std::move(err_tail)});
  }
  void failed(std::string why, std::optional<ChildEnd> end = std::nullopt) {
    if (log_) log_->finished(id_, CommandFinish{end, std::move(why), 0, {}});
  }

 private:
  // Without a line as configured, only the program: the expanded arguments may hold a secret.
  static std::string shown(const Command& command) {
    if (!command.shown.empty()) return command.shown;
    if (command.argv.empty()) return {};
    return command.argv.size() == 1 ? command.argv[0] : command.argv[0] + " …";
  }

  CommandLog* log_ = nullptr;
  uint64_t id_ = 0;
};

std::string tail_of(std::string_view text) {
  TextTail tail;
  tail.append(text);
  return tail.text();
}

// Cuts blocks of output into lines and hands on those that each block completes. The start of a line still
// unfinished is kept, up to the bound of its kind.
class LineSplitter {
 public:
  LineSplitter(LongLines long_lines, const LinesHandler& on_lines)
      : long_lines_(long_lines),
        limit_(long_lines == LongLines::Cut ? kMaxLineBytes : kMaxAnswerBytes),
        on_lines_(on_lines) {}

  Reading feed(std::string_view block) {
    begin_batch();
    for (size_t pos = 0; pos < block.size();) {
      const void* found = std::memchr(block.data() + pos, '\n', block.size() - pos);
      const size_t end = found ? size_t(static_cast<const char*>(found) - block.data()) : block.size();
      const Reading read = take(block.substr(pos, end - pos), found != nullptr);
      if (read != Reading::On) return hand_on(read);
      pos = found ? end + 1 : end;
    }
    return hand_on(Reading::On);
  }

  // The output ended: a last line without "\n" counts too.
  Reading finish() {
    begin_batch();
    if (skipping_ || pending_.empty()) return Reading::On;
    owned_.push_back(std::move(pending_));
    pending_.clear();
    return hand_on(add(owned_.back(), false));
  }

 private:
  void begin_batch() {
    batch_.clear();
    owned_.clear();
  }

  // One piece of a line; `complete` when a "\n" ended it.
  Reading take(std::string_view piece, bool complete) {
    if (skipping_) {
      skipping_ = !complete;
      return Reading::On;
    }
    if (pending_.empty() && complete && piece.size() <= limit_) return add(piece, true);
    if (pending_.size() + piece.size() > limit_) {
      if (long_lines_ == LongLines::AnswerBound) return Reading::TooLarge;
      pending_.append(piece.substr(0, limit_ + 1 - pending_.size()));
      owned_.push_back(cut_long_line(pending_));
      pending_.clear();
      skipping_ = !complete;
      return add(owned_.back(), false);
    }
    pending_.append(piece);
    if (!complete) return Reading::On;
    owned_.push_back(std::move(pending_));
    pending_.clear();
    return add(owned_.back(), true);
  }

  Reading add(std::string_view line, bool ended_by_newline) {
    if (ended_by_newline && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_valid_utf8(line)) return Reading::Invalid;
    batch_.push_back(line);
    return Reading::On;
  }

  // The lines of this block go out; `read` is how reading stands after them.
  Reading hand_on(Reading read) {
    if (batch_.empty()) return read;
    switch (on_lines_(batch_)) {
      case LineFlow::Continue: return read;
      case LineFlow::Stop: return Reading::Stopped;
      case LineFlow::TooLarge: return Reading::TooLarge;
    }
    return read;
  }

  LongLines long_lines_;
  size_t limit_;
  const LinesHandler& on_lines_;
  std::string pending_;
  bool skipping_ = false;  // the rest of a cut line is being dropped
  std::vector<std::string_view> batch_;
  std::deque<std::string> owned_;  // lines of the batch that are not views into the block; a deque never moves them
};

// Standard error as it is read: its end kept for a report, and its lines handed on when they are wanted.
class ErrStream {
 public:
  explicit ErrStream(const LinesHandler& on_lines) : lines_(LongLines::Cut, on_lines), wanted_(bool(on_lines)) {}

  void take(std::string_view block) {
    tail_.append(block);
    if (wanted_ && reading_ == Reading::On) reading_ = lines_.feed(block);
  }
  // The stream ended, or is no longer read: a last line without "\n" counts too.
  void finish() {
    if (wanted_ && reading_ == Reading::On) reading_ = lines_.finish();
  }
  std::string tail() const { return tail_.text(); }

 private:
  TextTail tail_;
  LineSplitter lines_;
  bool wanted_;
  Reading reading_ = Reading::On;
};

// Standard error keeps being read while the child runs on after its output, so it never blocks on a full pipe;
// once the child has ended, what is already there is the last of it, even if something it started holds the
// stream open.
void read_rest_of_stderr(pid_t pid, const Fd& err, ErrStream& stream) {
  std::vector<char> block(kBlock);
  pollfd fd{err.get(), POLLIN, 0};
  ChildEnd end;
  for (;;) {
    const bool ended = read_exit(pid, false, end);
    const int ready = ::poll(&fd, 1, ended ? 0 : kStderrEndPollMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (ready == 0 && ended)) return;
    if (ready == 0) continue;
    const ssize_t n = read_block(fd.fd, block);
    if (n <= 0) return;
    stream.take(std::string_view(block.data(), size_t(n)));
    if (ended) return;
  }
}

// Reads until the output ends or the lines say to stop, with standard error beside it into `err`. After a
// block shorter than a full one, a short pause lets the next block gather many lines instead of one.
Reading read_lines(int fd, int err_fd, ErrStream& err, uint64_t& out_bytes, LongLines long_lines,
                   const LinesHandler& on_lines) {
  LineSplitter splitter(long_lines, on_lines);
  std::vector<char> block(kBlock);
  std::array<pollfd, 2> fds{{{fd, POLLIN, 0}, {err_fd, POLLIN, 0}}};
  Reading read = Reading::On;
  for (;;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return read;
    }
    // Which of two streams ready together was written first is unknown: the output goes first.
    bool short_block = false;
    if (fds[0].revents != 0) {
      const ssize_t n = read_block(fd, block);
      if (n < 0) return read;
      if (n == 0) return read == Reading::On ? splitter.finish() : read;
      out_bytes += uint64_t(n);
      if (read == Reading::On) {
        read = splitter.feed(std::string_view(block.data(), size_t(n)));
        if (read == Reading::Stopped || read == Reading::TooLarge) return read;
      }
      short_block = size_t(n) < block.size();
    }
    if (fds[1].revents != 0) {
      const ssize_t got = read_block(err_fd, block);
      if (got > 0) err.take(std::string_view(block.data(), size_t(got)));
      if (got <= 0) fds[1].fd = -1;  // ended: poll skips it from now on
    }
    if (short_block) std::this_thread::sleep_for(kGatherPause);
  }
}

}  // namespace

std::string cut_long_line(std::string_view line) {
  if (line.size() <= kMaxLineBytes) return std::string(line);
  size_t end = kMaxLineBytes;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  std::string cut(line.substr(0, end));
  cut += kLineCutMarker;
  return cut;
}

Result<CapturedRun> run_captured(const Command& command) {
  Recorded recorded(command);
  const auto started = std::chrono::steady_clock::now();
  auto out = make_pipe();
  if (!out) {
    recorded.failed(out.error());
    return fail(std::move(out.error()));
  }
  auto err = make_pipe();
  if (!err) {
    recorded.failed(err.error());
    return fail(std::move(err.error()));
  }
  const auto pid = spawn(command, out->write.get(), err->write.get());
  // Our copies of the write ends would keep the streams from ever ending.
  out->write.reset();
  err->write.reset();
  if (!pid) {
    recorded.failed(pid.error());
    return fail(pid.error());
  }
  CapturedRun run;
  const bool within_bound = drain_both(out->read, run.out, err->read, run.err);
  out->read.reset();
  err->read.reset();
  if (!within_bound) {
    run = CapturedRun{};
    run.too_large = true;
  }
  static_cast<ChildEnd&>(run) = within_bound ? wait_for(*pid) : end_child(*pid);
  run.ran = ran_since(started);
  if (run.too_large) recorded.failed(std::string(kAnswerTooLarge), run);
  else recorded.ended(run, run.out.size(), tail_of(run.err));
  return run;
}

Result<LinesRun> run_lines_reporting(const Command& command, LongLines long_lines, const LinesHandler& on_lines,
                                     const StartedHandler& on_started, const LinesHandler& on_err_lines) {
  Recorded recorded(command);
  const auto started = std::chrono::steady_clock::now();
  auto out = make_pipe();
  if (!out) {
    recorded.failed(out.error());
    return fail(std::move(out.error()));
  }
  auto err = make_pipe();
  if (!err) {
    recorded.failed(err.error());
    return fail(std::move(err.error()));
  }
  const auto pid = spawn(command, out->write.get(), err->write.get());
  out->write.reset();
  err->write.reset();
  if (!pid) {
    recorded.failed(pid.error());
    return fail(pid.error());
  }
  Reading read = Reading::On;
  ErrStream err_stream(on_err_lines);
  uint64_t out_bytes = 0;
  try {
    if (on_started) on_started(*pid);
    read = read_lines(out->read.get(), err->read.get(), err_stream, out_bytes, long_lines, on_lines);
  } catch (...) {
    out->read.reset();
    err->read.reset();
    ChildEnd ended = wait_for(*pid);
    ended.ran = ran_since(started);
    recorded.ended(ended, out_bytes, err_stream.tail());
    throw;
  }
  // Closed before waiting: a child still writing then ends on SIGPIPE instead of blocking forever.
  out->read.reset();
  if (read == Reading::TooLarge) {
    err->read.reset();
    ChildEnd ended = end_child(*pid);
    ended.ran = ran_since(started);
    recorded.failed(std::string(kAnswerTooLarge), ended);
    return fail(std::string(kAnswerTooLarge));
  }
  read_rest_of_stderr(*pid, err->read, err_stream);
  err_stream.finish();
  err->read.reset();
  LinesRun run;
  static_cast<ChildEnd&>(run) = wait_for(*pid);
  run.ran = ran_since(started);
  run.err_tail = err_stream.tail();
  recorded.ended(run, out_bytes, run.err_tail);
  return run;
}

Result<ExitOutcome> run_lines(const Command& command, LongLines long_lines, const LinesHandler& on_lines,
                              const StartedHandler& on_started, const LinesHandler& on_err_lines) {
  auto run = run_lines_reporting(command, long_lines, on_lines, on_started, on_err_lines);
  if (!run) return fail(std::move(run.error()));
  return run->exit;
}

}  // namespace dyx::platform
