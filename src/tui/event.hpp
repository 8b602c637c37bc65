#pragma once
// Everything the terminal can tell us: keys, mouse, size changes, focus changes and pasted text.
#include <cstdint>
#include <string>
#include <variant>

#include "tui/key.hpp"

namespace dyx::tui {

struct MouseEvent {
  enum class Kind : uint8_t { Press, Release, Drag, Move, Scroll };
  enum class Button : uint8_t { None, Left, Middle, Right, WheelUp, WheelDown, WheelLeft, WheelRight };

  Kind kind = Kind::Move;
  Button button = Button::None;  // the wheel direction for Scroll; None when the terminal does not say
  uint16_t column = 0;           // 0-based
  uint16_t row = 0;              // 0-based
  Modifiers modifiers;
  friend constexpr bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

struct ResizeEvent {
  uint16_t width = 0;
  uint16_t height = 0;
  friend constexpr bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

struct FocusEvent {
  bool gained = false;
  friend constexpr bool operator==(const FocusEvent&, const FocusEvent&) = default;
};

// Pasted bytes exactly as the terminal sent them (untrusted: may hold control characters).
struct PasteEvent {
  std::string text;
  // Beyond the decoder's bound: `text` is empty and the paste is to be refused.
  bool too_large = false;
  friend bool operator==(const PasteEvent&, const PasteEvent&) = default;
};

using Event = std::variant<KeyEvent, MouseEvent, ResizeEvent, FocusEvent, PasteEvent>;

}  // namespace dyx::tui
