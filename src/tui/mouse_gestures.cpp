/*
 * Turns raw mouse events into gestures. Wheel scrolls pass through, and left presses without
 * modifiers become clicks. The last click is remembered, so a second press soon after on the same
 * cell becomes a double click.
 */
#include "tui/mouse_gestures.hpp"

namespace dyx::tui {

std::optional<MouseGesture> MouseGestures::feed(const MouseEvent& event, Clock::time_point now) {
  using Kind = MouseGesture::Kind;
  using Button = MouseEvent::Button;
  if (event.kind == MouseEvent::Kind::Scroll) {
    if (event.button == Button::WheelUp) return MouseGesture{Kind::WheelUp, event.column, event.row};
    if (event.button == Button::WheelDown) return MouseGesture{Kind::WheelDown, event.column, event.row};
    return std::nullopt;
  }
  if (event.kind != MouseEvent::Kind::Press) return std::nullopt;
  // Any other button, or a press with modifiers, forgets the pending click.
  if (event.button != Button::Left || event.modifiers != Modifiers{}) {
    last_click_.reset();
    return std::nullopt;
  }
  // The cell must match exactly and the gap must be within kDoubleClick. Resetting afterwards
  // makes a third press a fresh single click.
  const bool second = last_click_ && last_click_->column == event.column && last_click_->row == event.row &&
                      now - last_click_->at <= kDoubleClick;
  if (second) {
    last_click_.reset();
    return MouseGesture{Kind::DoubleClick, event.column, event.row};
  }
  last_click_ = Press{event.column, event.row, now};
  return MouseGesture{Kind::Click, event.column, event.row};
}

}  // namespace dyx::tui
