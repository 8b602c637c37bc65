/*
 * Checks MouseGestures, which turns raw mouse events and their times into clicks, double clicks
 * and wheel steps. Each script is fed in order to a fresh recognizer, and every step states the
 * gesture it must give, or none. A second left press on the same cell up to 400 ms after the first
 * becomes a double click, and a third press starts over as a plain click.
 */
#include "tui/mouse_gestures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

using namespace std::chrono_literals;
using MK = MouseEvent::Kind;
using MB = MouseEvent::Button;
using G = MouseGesture::Kind;

// One scripted event, the time after the script's base at which it is fed, and the result expected
// for it.
struct Step {
  MouseEvent event;
  std::chrono::milliseconds at;
  std::optional<MouseGesture> gesture;
};

// Builds a left press at a cell; the modifiers default to none, so a shift-held press can be made
// too.
MouseEvent left(uint16_t x, uint16_t y, Modifiers m = {}) { return {MK::Press, MB::Left, x, y, m}; }
MouseEvent other(MK kind, MB button, uint16_t x, uint16_t y) { return {kind, button, x, y, {}}; }

TEST(MouseGestures, ClicksDoubleClicksAndWheel) {
  // A shift-held press, the drag after it and a plain move give nothing. Only the vertical wheel
  // steps become gestures, so a left wheel step gives none.
  const std::vector<std::vector<Step>> scripts = {
      // A double click, then a third press that starts over.
      {{left(3, 4), 0ms, MouseGesture{G::Click, 3, 4}},
       {other(MK::Release, MB::Left, 3, 4), 50ms, std::nullopt},
       {left(3, 4), 400ms, MouseGesture{G::DoubleClick, 3, 4}},
       {left(3, 4), 500ms, MouseGesture{G::Click, 3, 4}}},
      // Too slow, or on another cell: two clicks.
      {{left(3, 4), 0ms, MouseGesture{G::Click, 3, 4}}, {left(3, 4), 401ms, MouseGesture{G::Click, 3, 4}}},
      {{left(3, 4), 0ms, MouseGesture{G::Click, 3, 4}}, {left(4, 4), 10ms, MouseGesture{G::Click, 4, 4}}},
      // Another button in between breaks the pair.
      {{left(1, 1), 0ms, MouseGesture{G::Click, 1, 1}},
       {other(MK::Press, MB::Right, 1, 1), 10ms, std::nullopt},
       {left(1, 1), 20ms, MouseGesture{G::Click, 1, 1}}},
      {{left(1, 1, {.shift = true}), 0ms, std::nullopt},
       {other(MK::Drag, MB::Left, 2, 1), 10ms, std::nullopt},
       {other(MK::Move, MB::None, 2, 1), 20ms, std::nullopt}},
      {{other(MK::Scroll, MB::WheelUp, 7, 8), 0ms, MouseGesture{G::WheelUp, 7, 8}},
       {other(MK::Scroll, MB::WheelDown, 7, 9), 0ms, MouseGesture{G::WheelDown, 7, 9}},
       {other(MK::Scroll, MB::WheelLeft, 7, 9), 0ms, std::nullopt}},
  };
  // Every step's time is this base plus its offset, so only the gaps between steps matter to the
  // recognizer.
  const auto start = MouseGestures::Clock::time_point{} + 1h;
  for (size_t s = 0; s < scripts.size(); ++s) {
    // A new recognizer for each script, so a pending first click never carries into the next
    // script.
    MouseGestures gestures;
    for (size_t i = 0; i < scripts[s].size(); ++i) {
      const Step& step = scripts[s][i];
      EXPECT_EQ(gestures.feed(step.event, start + step.at), step.gesture) << "script " << s << " step " << i;
    }
  }
}

}  // namespace
}  // namespace dyx::tui
