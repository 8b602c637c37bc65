#pragma once
#include <chrono>

namespace dyx::ui {

inline constexpr std::chrono::milliseconds kTickPeriod{200};

// Counts ticks of real time: a burst of turns does not advance it faster.
class TickClock {
 public:
  using Clock = std::chrono::steady_clock;

  // True (and restarts the period) once a whole tick period has passed since the last tick.
  bool tick_due() {
    const auto now = Clock::now();
    if (now - last_tick_ < kTickPeriod) return false;
    last_tick_ = now;
    return true;
  }
  // When the last tick came (the clock's start before the first).
  Clock::time_point last_tick() const { return last_tick_; }
  // How long until the next tick is due, zero when it already is.
  std::chrono::milliseconds until_next_tick() const {
    const auto elapsed = Clock::now() - last_tick_;
    if (elapsed >= kTickPeriod) return std::chrono::milliseconds(0);
    return std::chrono::ceil<std::chrono::milliseconds>(kTickPeriod - elapsed);
  }

 private:
  Clock::time_point last_tick_ = Clock::now();
};

}  // namespace dyx::ui
