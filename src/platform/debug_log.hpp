#pragma once
// The log a user asks for to report a bug: one line per event worth knowing, each after its time in UTC, appended
// to a file. Lines come from any thread. The file stays within a bound: once past it, its oldest half is dropped.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace dyx::platform {

class DebugLog {
 public:
  static constexpr size_t kMaxBytes = size_t(8) << 20;

  // Appends to `path`, created (readable by its owner only) when missing. Only a regular file will do: anything
  // else could block a writer or grow without a bound. The error is the system's text.
  static Result<std::shared_ptr<DebugLog>> open(const std::string& path, size_t max_bytes = kMaxBytes);

  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;
  ~DebugLog();

  // The time, a blank and the event on one line, its control characters escaped. A failed write is let go: the
  // log must never stop the program.
  void write(std::string_view event);

 private:
  DebugLog(int fd, size_t size, size_t max_bytes) : fd_(fd), size_(size), max_bytes_(max_bytes) {}
  // Keeps the newest half of the file, from the start of a line. Under the lock.
  void drop_oldest_half();

  std::mutex mutex_;
  int fd_;
  size_t size_;
  size_t max_bytes_;
};

// "2026-12-18T01:09:48.123Z".
std::string utc_timestamp(std::chrono::system_clock::time_point at);
// Control characters and bytes that are not UTF-8 as "\xNN" (C1 controls as "\u0085"), so that one event is one
// line and the file is safe to print.
std::string escape_controls(std::string_view text);

}  // namespace dyx::platform
