#pragma once
#include <cstdint>
#include <string>

namespace dyx::tui {

// A key without its modifiers: what widgets receive.
struct KeyCode {
  enum class Kind : uint8_t {
    Char, Enter, Tab, BackTab, Backspace, Esc, Up, Down, Left, Right, Home, End,
    PageUp, PageDown, Insert, Delete, F, Null,
  };
  Kind kind = Kind::Null;
  char32_t ch = 0;      // for Char: the Unicode scalar value
  uint8_t f_number = 0; // for F: 1..12

  static constexpr KeyCode of(Kind k) { return KeyCode{k, 0, 0}; }
  static constexpr KeyCode character(char32_t c) { return KeyCode{Kind::Char, c, 0}; }
  static constexpr KeyCode function(uint8_t n) { return KeyCode{Kind::F, 0, n}; }
  constexpr bool is_char(char32_t c) const { return kind == Kind::Char && ch == c; }
  friend constexpr bool operator==(const KeyCode&, const KeyCode&) = default;
};

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  friend constexpr bool operator==(const Modifiers&, const Modifiers&) = default;
};

struct KeyEvent {
  KeyCode code;
  Modifiers modifiers;
  friend constexpr bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Readable name of a key, for test failure messages.
std::string describe(const KeyEvent& key);

}  // namespace dyx::tui
