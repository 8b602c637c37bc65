#include "widgets/watchdog_log.hpp"

#include <algorithm>

#include "platform/saturating.hpp"

namespace dyx::widgets {

void WatchdogLog::push_line(std::string_view line) {
  std::string copy(line);  // allocated outside the lock
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(copy));
  while (lines_.size() > kMaxLines) lines_.pop_front();
}

WatchdogLog::Window WatchdogLog::window(uint16_t scroll, size_t rows) const {
  std::lock_guard lock(mutex_);
  Window out;
  out.scroll = std::min(scroll, sat::u16(sat::sub(lines_.size(), rows)));
  const size_t first = out.scroll;
  const size_t last = std::min(lines_.size(), first + rows);
  out.lines.assign(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                   lines_.begin() + static_cast<std::ptrdiff_t>(last));
  return out;
}

std::vector<std::string> WatchdogLog::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

}  // namespace dyx::widgets
