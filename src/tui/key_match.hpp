#pragma once
#include <cstdint>

#include "tui/key.hpp"

namespace dyx::tui {

// Which key events a key binding takes.
class KeyMatch {
 public:
  // A key other than a character, with any modifiers.
  static constexpr KeyMatch key(KeyCode::Kind kind) { return KeyMatch(Mode::Key, kind, 0); }
  // A character with or without Control: Ctrl+Q is "q".
  static constexpr KeyMatch ch(char32_t c) { return KeyMatch(Mode::Char, KeyCode::Kind::Char, c); }
  // A character without Control.
  static constexpr KeyMatch plain(char32_t c) { return KeyMatch(Mode::Plain, KeyCode::Kind::Char, c); }
  // A character with Control.
  static constexpr KeyMatch control(char32_t c) { return KeyMatch(Mode::Control, KeyCode::Kind::Char, c); }
  // Every character that types: all of them but Ctrl+S, which keeps a multi-line edit.
  static constexpr KeyMatch typed() { return KeyMatch(Mode::Typed, KeyCode::Kind::Char, 0); }
  // Every key.
  static constexpr KeyMatch any() { return KeyMatch(Mode::Any, KeyCode::Kind::Null, 0); }

  bool matches(const KeyEvent& event) const;
  // The key a hint names: the character without Control unless Control is asked for; "x" stands for any
  // character, Null for any key.
  KeyEvent example() const;

  friend constexpr bool operator==(const KeyMatch&, const KeyMatch&) = default;

 private:
  enum class Mode : uint8_t { Key, Char, Plain, Control, Typed, Any };
  constexpr KeyMatch(Mode mode, KeyCode::Kind kind, char32_t c) : mode_(mode), kind_(kind), ch_(c) {}

  Mode mode_;
  KeyCode::Kind kind_;
  char32_t ch_;
};

}  // namespace dyx::tui
