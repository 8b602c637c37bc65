/*
 * Keeps a bounded list of command records ordered by id, where a record is replaced rather than
 * edited, so snapshots already handed out stay as they were. started appends a record and drops
 * the oldest one at kMaxRecords; finished swaps in a completed copy and then trims the oldest
 * standard-error tails to kMaxTailBytes. Each call bumps changes_ and, with a debug log, writes
 * its line after the lock is released.
 */
#include "platform/command_log.hpp"

#include <algorithm>
#include <utility>

#include "platform/child_end_text.hpp"
#include "platform/debug_log.hpp"

namespace dyx::platform {

uint64_t CommandLog::started(std::string command, std::string origin) {
  auto record = std::make_shared<CommandRecord>();
  record->started = std::chrono::system_clock::now();
  record->command = std::move(command);
  record->origin = std::move(origin);
  std::string line;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    record->id = next_id_++;
    // The dropped record's tail leaves the byte count with it, so tail_bytes_ stays the sum over
    // kept records.
    if (records_.size() == kMaxRecords) {
      tail_bytes_ -= records_.front()->err_tail.size();
      records_.pop_front();
    }
    if (debug_) line = "command #" + std::to_string(record->id) + " started (" + record->origin + "): " + record->command;
    records_.push_back(record);
  }
  ++changes_;
  if (debug_) debug_->write(line);
  return record->id;
}

void CommandLog::finished(uint64_t id, CommandFinish finish) {
  std::string line;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Ids rise front to back, so a binary search finds the record; an id already pushed out
    // returns with no change.
    const auto found = std::lower_bound(records_.begin(), records_.end(), id,
                                        [](const auto& record, uint64_t wanted) { return record->id < wanted; });
    if (found == records_.end() || (*found)->id != id) return;
    // A fresh copy replaces the shared record, since holders of an earlier snapshot may still read
    // it.
    auto done = std::make_shared<CommandRecord>(**found);
    done->end = finish.end;
    done->failure = std::move(finish.failure);
    done->out_bytes = finish.out_bytes;
    done->err_tail = std::move(finish.err_tail);
    tail_bytes_ += done->err_tail.size();
    if (debug_) {
      line = "command #" + std::to_string(id) + " ended: " + record_status(*done);
      if (done->end) line += " after " + duration_text(done->end->ran);
      line += ", " + std::to_string(done->out_bytes) + " bytes of output";
    }
    *found = std::move(done);
    bound_tails();
  }
  ++changes_;
  if (debug_) debug_->write(line);
}

void CommandLog::bound_tails() {
  for (auto& record : records_) {
    // Walks oldest first and stops once the total fits, so the newest tails go last.
    if (tail_bytes_ <= kMaxTailBytes) return;
    if (record->err_tail.empty()) continue;
    auto trimmed = std::make_shared<CommandRecord>(*record);
    tail_bytes_ -= trimmed->err_tail.size();
    trimmed->err_tail.clear();
    trimmed->err_tail.shrink_to_fit();
    trimmed->tail_dropped = true;
    record = std::move(trimmed);
  }
}

CommandRecords CommandLog::newest_first() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return CommandRecords(records_.rbegin(), records_.rend());
}

std::string record_status(const CommandRecord& record) {
  if (record.failure) return *record.failure;
  if (record.end) return ending_text(*record.end);
  return "running";
}

}  // namespace dyx::platform
