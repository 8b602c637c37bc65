/*
 * Holds one command's output under a mutex: writers append batches, optionally tagged by run, and
 * the reader copies a clamped window or every line. Storage is capped by line count and total
 * bytes, dropping the oldest lines first, while written_ counts every line ever appended.
 */
#include "widgets/watchdog_log.hpp"

#include <algorithm>

#include "platform/saturating.hpp"
#include "tui/unicode.hpp"

namespace dyx::widgets {

namespace {

// What the bounds can keep of a batch, copied before the lock is taken.
std::vector<std::string> copies(std::span<const std::string_view> lines) {
  // Lines past the cap would be dropped by append anyway, so only the newest kMaxLines are copied.
  if (lines.size() > WatchdogLog::kMaxLines) lines = lines.last(WatchdogLog::kMaxLines);
  return {lines.begin(), lines.end()};
}

}  // namespace

void WatchdogLog::push_lines(std::span<const std::string_view> lines) {
  std::vector<std::string> kept = copies(lines);
  std::lock_guard lock(mutex_);
  // The full batch size counts toward written_, including the lines trimmed before copying.
  append(std::move(kept), lines.size());
}

bool WatchdogLog::push_lines(std::span<const std::string_view> lines, uint64_t run) {
  std::vector<std::string> kept = copies(lines);
  std::lock_guard lock(mutex_);
  // A batch from a superseded run is refused, and the false return tells the writer to stop.
  if (run != run_.load()) return false;
  append(std::move(kept), lines.size());
  return true;
}

uint64_t WatchdogLog::begin_run(std::string_view line) {
  std::vector<std::string> kept{std::string(line)};
  std::lock_guard lock(mutex_);
  // The run is bumped and its marker written under one lock, so no batch from an older run can
  // land after the marker.
  const uint64_t run = run_.load() + 1;
  run_.store(run);
  append(std::move(kept), 1);
  return run;
}

void WatchdogLog::append(std::vector<std::string> kept, size_t count) {
  // The byte cap never empties the log: a single line longer than kMaxBytes stays.
  written_ += count;
  for (std::string& line : kept) {
    bytes_ += line.size();
    lines_.push_back(std::move(line));
  }
  while (lines_.size() > kMaxLines || (bytes_ > kMaxBytes && lines_.size() > 1)) drop_oldest();
}

void WatchdogLog::drop_oldest() {
  bytes_ -= lines_.front().size();
  lines_.pop_front();
}

WatchdogLog::Window WatchdogLog::window(uint16_t scroll, size_t rows, size_t columns) const {
  std::lock_guard lock(mutex_);
  Window out;
  // Clamps to the last full page: 10 lines with 4 rows turn scroll 100 into 6, and fewer lines
  // than rows give 0.
  out.scroll = std::min(scroll, sat::u16(sat::sub(lines_.size(), rows)));
  out.held = lines_.size();
  out.written = written_;
  const size_t first = out.scroll;
  const size_t last = std::min(lines_.size(), first + rows);
  out.lines.reserve(last - first);
  for (size_t i = first; i < last; ++i) out.lines.emplace_back(tui::visible_prefix(lines_[i], columns));
  return out;
}

std::vector<std::string> WatchdogLog::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

}  // namespace dyx::widgets
