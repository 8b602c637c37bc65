#pragma once
// The commands the program ran, kept for the user to look back on: what ran, for whom, how it ended and what it
// said on standard error. Worker threads record; the screen takes snapshots. Bounded in rows and in bytes of
// standard error, so a long session costs no more than a few megabytes.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/process.hpp"

namespace dyx::platform {

class DebugLog;

struct CommandRecord {
  uint64_t id = 0;
  std::chrono::system_clock::time_point started;
  // The line as configured: placeholders unexpanded, passwords masked.
  std::string command;
  // What started it: an entry's title, or the kind of request.
  std::string origin;
  // Unset while the command runs.
  std::optional<ChildEnd> end;
  // Why it did not run to its own end: it could not start, or it was ended for printing too much.
  std::optional<std::string> failure;
  uint64_t out_bytes = 0;
  std::string err_tail;
  // The tail was given up to keep newer ones within the bound.
  bool tail_dropped = false;

  bool running() const { return !end && !failure; }
};

// How a recorded command finished.
struct CommandFinish {
  std::optional<ChildEnd> end;
  std::optional<std::string> failure;
  uint64_t out_bytes = 0;
  std::string err_tail;
};

using CommandRecords = std::vector<std::shared_ptr<const CommandRecord>>;

class CommandLog {
 public:
  static constexpr size_t kMaxRecords = 1000;
  static constexpr size_t kMaxTailBytes = size_t(16) << 20;

  // Each start and end is also told to `debug`, when there is one.
  explicit CommandLog(std::shared_ptr<DebugLog> debug = nullptr) : debug_(std::move(debug)) {}

  // A command starting now; its id for finished().
  uint64_t started(std::string command, std::string origin);
  // Nothing when the record is gone already: newer commands pushed it out.
  void finished(uint64_t id, CommandFinish finish);

  // Records are never changed once shared: a snapshot stays as it was taken.
  CommandRecords newest_first() const;
  // Counts the starts and ends so far: a view knows when its snapshot is old.
  uint64_t changes() const { return changes_.load(); }

 private:
  // Gives up the oldest tails until the rest fit the bound. Under the lock.
  void bound_tails();

  std::shared_ptr<DebugLog> debug_;
  mutable std::mutex mutex_;
  std::deque<std::shared_ptr<const CommandRecord>> records_;  // oldest first, ids rising
  size_t tail_bytes_ = 0;
  uint64_t next_id_ = 1;
  std::atomic<uint64_t> changes_{0};
};

// "exit status 2", "killed by SIGKILL", the failure, or "running".
std::string record_status(const CommandRecord& record);

}  // namespace dyx::platform
