#include "platform/os_compat.hpp"

#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <sys/mman.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#include <libproc.h>
#include <xlocale.h>
#endif
#if defined(__linux__)
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dyx::platform {
namespace {

#if !defined(__linux__)
Status<int> set_descriptor_flags(int fd, PipeMode mode) {
  if (::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) return fail(errno);
  if (mode == PipeMode::NonBlocking) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return fail(errno);
  }
  return Ok{};
}
#endif

#if defined(__linux__)
struct ProcEntry {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t group = 0;
  char state = 0;
};

// Digits only, as /proc names its processes; 0 for anything else.
pid_t parse_pid(const char* text) {
  pid_t value = 0;
  for (; *text != 0; ++text) {
    if (*text < '0' || *text > '9' || value > 100'000'000) return 0;
    value = value * 10 + (*text - '0');
  }
  return value;
}

// The fields after the command name of /proc/<pid>/stat, read without allocating so that signal handlers may
// call it. The name may hold blanks and parentheses: the fields start after its last ')'.
bool read_proc_entry(int proc_dir, const char* name, ProcEntry& entry) {
  char path[64] = {};
  size_t length = 0;
  while (name[length] != 0 && length < 40) {
    path[length] = name[length];
    ++length;
  }
  const char suffix[] = "/stat";
  for (size_t i = 0; suffix[i] != 0; ++i) path[length++] = suffix[i];
  const int fd = ::openat(proc_dir, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[512];
  ssize_t n;
  do {
    n = ::read(fd, text, sizeof text - 1);
  } while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n <= 0) return false;
  text[n] = 0;
  const char* close_paren = nullptr;
  for (ssize_t i = 0; i < n; ++i) {
    if (text[i] == ')') close_paren = text + i;
  }
  if (close_paren == nullptr || close_paren[1] != ' ' || close_paren[2] == 0) return false;
  const char* field = close_paren + 2;
  entry.state = *field++;
  pid_t numbers[2] = {0, 0};
  for (pid_t& number : numbers) {
    if (*field++ != ' ') return false;
    while (*field >= '0' && *field <= '9') number = number * 10 + (*field++ - '0');
  }
  entry.parent = numbers[0];
  entry.group = numbers[1];
  return true;
}

// Calls `visit` for each process the system lists until it answers false; false when /proc cannot be read.
template <class Visit>
bool walk_processes(Visit visit) {
  const int proc_dir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc_dir < 0) return false;
  alignas(dirent64) char block[4096];
  bool going = true;
  while (going) {
    const long n = ::syscall(SYS_getdents64, proc_dir, block, sizeof block);
    if (n <= 0) break;
    for (long offset = 0; going && offset < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(block + offset);
      offset += entry->d_reclen;
      ProcEntry process;
      process.pid = parse_pid(entry->d_name);
      if (process.pid != 0 && read_proc_entry(proc_dir, entry->d_name, process)) going = visit(process);
    }
  }
  ::close(proc_dir);
  return true;
}
#endif

}  // namespace

int64_t modified_ns(const struct stat& info) {
  constexpr int64_t kNsPerSecond = 1'000'000'000;
#if defined(__APPLE__)
  return int64_t(info.st_mtimespec.tv_sec) * kNsPerSecond + info.st_mtimespec.tv_nsec;
#elif defined(__linux__)
  return int64_t(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec;
#else
  return int64_t(info.st_mtime) * kNsPerSecond;
#endif
}

std::string system_error_text(int error) {
  char buffer[256];
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
  // The GNU variant returns the text, which need not be in the buffer.
  return ::strerror_r(error, buffer, sizeof buffer);
#else
  if (::strerror_r(error, buffer, sizeof buffer) != 0) return "Unknown error " + std::to_string(error);
  return buffer;
#endif
}

Status<int> open_pipe(int (&fds)[2], PipeMode mode) {
#if defined(__linux__)
  const int flags = O_CLOEXEC | (mode == PipeMode::NonBlocking ? O_NONBLOCK : 0);
  if (::pipe2(fds, flags) != 0) return fail(errno);
  return Ok{};
#else
  if (::pipe(fds) != 0) return fail(errno);
  for (const int fd : fds) {
    if (auto status = set_descriptor_flags(fd, mode); !status) {
      ::close(fds[0]);
      ::close(fds[1]);
      fds[0] = fds[1] = -1;
      return status;
    }
  }
  return Ok{};
#endif
}

short spawn_close_other_fds_flag() {
#if defined(POSIX_SPAWN_CLOEXEC_DEFAULT)
  return POSIX_SPAWN_CLOEXEC_DEFAULT;
#else
  return 0;
#endif
}

short new_session_spawn_flag() {
#ifdef POSIX_SPAWN_SETSID
  return POSIX_SPAWN_SETSID;
#else
  // The process group defaults to 0: a new one whose id is the child's pid.
  return POSIX_SPAWN_SETPGROUP;
#endif
}

std::optional<double> parse_decimal_double(std::string_view text) {
  // Not std::from_chars: the C++ library of macOS lacks it for floating point. strtod follows the thread's
  // locale, so it runs in the C locale (created once and never freed: worker threads may still use it at exit).
  static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  // strtod also reads blanks, "inf", "nan" and hexadecimal, which are no decimal numbers.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
  if (c_locale == locale_t{}) return std::nullopt;
  const std::string copy(text);  // strtod needs the terminating NUL
  const locale_t previous = ::uselocale(c_locale);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  ::uselocale(previous);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

void release_free_memory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

void prefer_large_pages(void* begin, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t kLarge = uintptr_t(2) << 20;
  const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + kLarge - 1) & ~(kLarge - 1);
  const uintptr_t last = (reinterpret_cast<uintptr_t>(begin) + size) & ~(kLarge - 1);
  // Only a hint: a refusal leaves ordinary pages.
  if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)begin;
  (void)size;
#endif
}

std::optional<std::string> executable_path() {
#if defined(__linux__)
  const char* link = "/proc/self/exe";
#elif defined(__APPLE__)
  uint32_t size = 0;
  (void)::_NSGetExecutablePath(nullptr, &size);
  std::vector<char> buffer(size + 1, '\0');
  if (::_NSGetExecutablePath(buffer.data(), &size) != 0) return std::nullopt;
  const char* link = buffer.data();
#else
  const char* link = nullptr;
#endif
  if (link == nullptr) return std::nullopt;
  char* resolved = ::realpath(link, nullptr);
  if (resolved == nullptr) return std::nullopt;
  std::string path(resolved);
  std::free(resolved);
  return path;
}

void adopt_orphaned_descendants() {
#if defined(__linux__) && defined(PR_SET_CHILD_SUBREAPER)
  // Refused only by kernels too old to know it: orphans then go to init, as everywhere else.
  (void)::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
#endif
}

std::optional<bool> group_holds_others(pid_t group, pid_t leader) {
#if defined(__linux__)
  bool found = false;
  if (!walk_processes([&](const ProcEntry& process) {
        found = process.group == group && process.pid != leader;
        return !found;
      })) {
    return std::nullopt;
  }
  return found;
#elif defined(__APPLE__)
  pid_t members[256];
  const int bytes = ::proc_listpids(PROC_PGRP_ONLY, static_cast<uint32_t>(group), members, sizeof members);
  if (bytes < 0) return std::nullopt;
  for (size_t i = 0; i < size_t(bytes) / sizeof(pid_t); ++i) {
    if (members[i] != 0 && members[i] != leader) return true;
  }
  return false;
#else
  (void)group;
  (void)leader;
  return std::nullopt;
#endif
}

bool visit_children(ChildVisitor visit, void* context) {
#if defined(__linux__)
  const pid_t self = ::getpid();
  return walk_processes([&](const ProcEntry& process) {
    if (process.parent == self) visit(ChildProcess{process.pid, process.group, process.state == 'Z'}, context);
    return true;
  });
#else
  (void)visit;
  (void)context;
  return false;
#endif
}

}  // namespace dyx::platform
