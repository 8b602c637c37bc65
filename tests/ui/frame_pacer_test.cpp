#include "ui/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dyx::ui {
namespace {

using std::chrono::milliseconds;

// Draws whenever allowed at each of the moments (in ms): the moments at which it drew.
std::vector<int> frames_at(const std::vector<int>& moments) {
  FramePacer pacer;
  const FramePacer::Clock::time_point start{};
  std::vector<int> drawn;
  for (const int ms : moments) {
    const auto now = start + std::chrono::hours(1) + milliseconds(ms);
    if (pacer.wait(now).count() == 0) {
      pacer.drew(now);
      drawn.push_back(ms);
    }
  }
  return drawn;
}

TEST(FramePacer, AnAnswerRightAfterAKeyIsDrawnAtOnceButAFloodIsPaced) {
  // A key, then its answer 2 ms later: both at once.
  EXPECT_EQ(frames_at({0, 2}), (std::vector<int>{0, 2}));
  // A change every millisecond for 100 ms: two at once, then one per period.
  std::vector<int> flood;
  for (int ms = 0; ms < 100; ++ms) flood.push_back(ms);
  EXPECT_EQ(frames_at(flood), (std::vector<int>{0, 1, 16, 32, 48, 64, 80, 96}));
  // After a quiet spell, the allowance is back.
  EXPECT_EQ(frames_at({0, 1, 2, 500, 501}), (std::vector<int>{0, 1, 500, 501}));
}

TEST(FramePacer, TellsHowLongAHeldFrameWaits) {
  FramePacer pacer;
  const auto now = FramePacer::Clock::time_point{} + std::chrono::hours(1);
  pacer.drew(now);
  pacer.drew(now);
  EXPECT_EQ(pacer.wait(now), FramePacer::kPeriod);
  EXPECT_EQ(pacer.wait(now + milliseconds(10)), milliseconds(6));
  EXPECT_EQ(pacer.wait(now + FramePacer::kPeriod), milliseconds(0));
}

}  // namespace
}  // namespace dyx::ui
