#include "platform/os_compat.hpp"

#include <fcntl.h>
#include <locale.h>
#include <spawn.h>
#include <sys/mman.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#include <xlocale.h>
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

}  // namespace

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

}  // namespace dyx::platform
