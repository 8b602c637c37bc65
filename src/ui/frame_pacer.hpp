#pragma once
#include <chrono>

namespace dyx::ui {

// Paces frames: one may be drawn at once after a quiet spell, and two back to back (the frame of a key and the
// frame of the answer it asked for), but a stream of changes (a child flooding progress) is drawn no more than
// once per period.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kPeriod{16};

  // How long until the next frame may be drawn; zero when it may be now.
  std::chrono::milliseconds wait(Clock::time_point now) const {
    const Clock::time_point allowed = due_ - kPeriod;
    if (now >= allowed) return std::chrono::milliseconds(0);
    return std::chrono::ceil<std::chrono::milliseconds>(allowed - now);
  }
  void drew(Clock::time_point now) { due_ = (now > due_ ? now : due_) + kPeriod; }

 private:
  // When the frames drawn so far would have ended, had each taken a whole period: a frame may start one period
  // before it.
  Clock::time_point due_{};
};

}  // namespace dyx::ui
