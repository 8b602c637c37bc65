#pragma once
// Mouse events as the user means them: a click, a double click, a notch of the wheel. Pure: the caller says when
// each event came.
#include <chrono>
#include <cstdint>
#include <optional>

#include "tui/event.hpp"

namespace dyx::tui {

struct MouseGesture {
  enum class Kind : uint8_t { Click, DoubleClick, WheelUp, WheelDown };
  Kind kind = Kind::Click;
  uint16_t column = 0;  // 0-based, on the screen
  uint16_t row = 0;
  friend constexpr bool operator==(const MouseGesture&, const MouseGesture&) = default;
};

class MouseGestures {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDoubleClick{400};

  // A left press is a click; a second one on the same cell within kDoubleClick is a double click, and the press
  // after it starts over. A wheel notch is itself. Releases, drags, moves, other buttons and presses with a
  // modifier (the terminal's own selection keys) mean nothing.
  std::optional<MouseGesture> feed(const MouseEvent& event, Clock::time_point now);

 private:
  struct Press {
    uint16_t column;
    uint16_t row;
    Clock::time_point at;
  };
  std::optional<Press> last_click_;
};

}  // namespace dyx::tui
