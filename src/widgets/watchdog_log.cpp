#include "widgets/watchdog_log.hpp"

#include <algorithm>

#include "platform/saturating.hpp"
#include "tui/unicode.hpp"

namespace dyx::widgets {

void WatchdogLog::push_lines(std::span<const std::string_view> lines) {
  if (lines.size() > kMaxLines) lines = lines.last(kMaxLines);
  // Allocated outside the lock.
  std::vector<std::string> copies(lines.begin(), lines.end());
  std::lock_guard lock(mutex_);
  for (std::string& line : copies) {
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
  out.scroll = std::min(scroll, sat::u16(sat::sub(lines_.size(), rows)));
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
