#pragma once
// The calls that differ between the systems we build for (Linux, macOS), each with a portable fallback, so
// that no other file needs to know which system it is on.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace dyx::platform {

// The time of the last change of a file's contents, in nanoseconds since the epoch (st_mtim on Linux,
// st_mtimespec on macOS; whole seconds where the system keeps no more).
int64_t modified_ns(const struct stat& info);

// The system's text for an errno value, e.g. "No such file or directory". Thread-safe.
std::string system_error_text(int error);

enum class PipeMode { Blocking, NonBlocking };

// A pipe whose two ends are close-on-exec, so that a child started by another thread never inherits them.
// Fails with the errno value.
Status<int> open_pipe(int (&fds)[2], PipeMode mode = PipeMode::Blocking);

// Spawn flag that closes in the child every descriptor the spawn's file actions do not name, where the system
// has one (macOS), else 0. It covers the moment between creating a pipe and marking it close-on-exec on systems
// without an atomic call for both.
short spawn_close_other_fds_flag();

// A decimal floating-point number ("-1.5e3", ".5", "5."), read in the C locale whatever locale is set, rounded to
// the nearest double: too large gives an infinity, too small zero or a subnormal. Nothing for other text.
std::optional<double> parse_decimal_double(std::string_view text);

// Hands free heap memory back to the system where the allocator allows it (glibc); elsewhere nothing.
void release_free_memory();

// Asks for large pages behind a big buffer about to be written, where the system offers them on request
// (Linux): one fault then maps 2 MiB instead of 4 KiB. Elsewhere nothing.
void prefer_large_pages(void* begin, size_t size);

// The posix_spawn flag that starts a child in a session of its own, without a controlling terminal, so that it
// can neither draw on nor read from the interface's terminal. Where the system lacks it, the child gets a
// process group of its own instead, which can still be signalled as a whole.
short new_session_spawn_flag();

// The absolute path of the running program with symbolic links resolved (/proc/self/exe on Linux,
// _NSGetExecutablePath on macOS), or nothing where the system cannot tell.
std::optional<std::string> executable_path();

// Makes this process the one that adopts its orphaned descendants, where the system allows it (Linux), so that
// a command's daemon cannot slip out of reach by leaving its parent; elsewhere nothing.
void adopt_orphaned_descendants();

// Whether the process group holds a process other than `leader`, a zombie included. Nothing where the system
// cannot list a group's members. Async-signal-safe.
std::optional<bool> group_holds_others(pid_t group, pid_t leader);

struct ChildProcess {
  pid_t pid = 0;
  pid_t group = 0;
  bool ended = false;  // a zombie, waiting to be reaped
};
using ChildVisitor = void (*)(const ChildProcess& child, void* context);
// Calls `visit` for every child of this process, where the system can list them (Linux); false where it cannot.
// Async-signal-safe.
bool visit_children(ChildVisitor visit, void* context);

}  // namespace dyx::platform
