/*
 * Tests a key event against a binding, and builds the sample event that hints display; both switch
 * on the mode the factory chose.
 */
#include "tui/key_match.hpp"

namespace dyx::tui {

bool KeyMatch::matches(const KeyEvent& event) const {
  const KeyCode& code = event.code;
  const bool control = event.modifiers.control;
  switch (mode_) {
    case Mode::Key: return code.kind == kind_;
    case Mode::Char: return code.is_char(ch_);
    case Mode::Plain: return code.is_char(ch_) && !control;
    case Mode::Control: return code.is_char(ch_) && control;
    // Only a lowercase s with Control is refused. Alt or Shift on their own never exclude a
    // character.
    case Mode::Typed: return code.kind == KeyCode::Kind::Char && !(control && code.ch == U's');
    case Mode::Any: return true;
  }
  return false;
}

KeyEvent KeyMatch::example() const {
  switch (mode_) {
    case Mode::Key: return KeyEvent{KeyCode::of(kind_), {}};
    case Mode::Control: return KeyEvent{KeyCode::character(ch_), Modifiers{false, true, false}};
    case Mode::Typed: return KeyEvent{KeyCode::character(U'x'), {}};
    case Mode::Any: return KeyEvent{KeyCode::of(KeyCode::Kind::Null), {}};
    case Mode::Char:
    case Mode::Plain: break;
  }
  // Char and Plain both fall through to this plain character with no modifiers.
  return KeyEvent{KeyCode::character(ch_), {}};
}

}  // namespace dyx::tui
