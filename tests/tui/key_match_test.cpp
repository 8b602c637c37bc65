/*
 * Checks which KeyEvents each kind of KeyMatch accepts, and that every kind's example() is
 * accepted by its own match.
 */
#include "tui/key_match.hpp"

#include <gtest/gtest.h>

namespace dyx::tui {
namespace {

using Kind = KeyCode::Kind;

// Modifiers are given positionally with control second, matching the shift, control, alt order the
// designated initializers use; shift and alt stay false.
KeyEvent chr(char32_t c, bool control = false) { return KeyEvent{KeyCode::character(c), Modifiers{false, control, false}}; }
KeyEvent key(Kind kind, bool control = false) { return KeyEvent{KeyCode::of(kind), Modifiers{false, control, false}}; }

TEST(KeyMatch, WhichKeysEachTakes) {
  struct Case {
    const char* name;
    KeyMatch match;
    KeyEvent event;
    bool takes;
  };
  // key ignores modifiers; ch ignores Control (Ctrl+Q is 'q') but is case-exact; plain refuses
  // Control and control requires it; typed takes characters, Ctrl+Q among them, but not Ctrl+S or
  // named keys such as Enter.
  const Case cases[] = {
      {"a key with any modifier", KeyMatch::key(Kind::Up), key(Kind::Up, true), true},
      {"not another key", KeyMatch::key(Kind::Up), key(Kind::Down), false},
      {"Ctrl+Q is q", KeyMatch::ch(U'q'), chr(U'q', true), true},
      {"letters are exact", KeyMatch::ch(U'q'), chr(U'Q'), false},
      {"plain s", KeyMatch::plain(U's'), chr(U's'), true},
      {"plain s is not Ctrl+S", KeyMatch::plain(U's'), chr(U's', true), false},
      {"Ctrl+S", KeyMatch::control(U's'), chr(U's', true), true},
      {"Ctrl+S is not s", KeyMatch::control(U's'), chr(U's'), false},
      {"typing takes letters", KeyMatch::typed(), chr(U'é'), true},
      {"typing takes Ctrl+Q", KeyMatch::typed(), chr(U'q', true), true},
      {"typing leaves Ctrl+S", KeyMatch::typed(), chr(U's', true), false},
      {"typing leaves Enter", KeyMatch::typed(), key(Kind::Enter), false},
      {"any key", KeyMatch::any(), key(Kind::F), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.match.matches(c.event), c.takes) << c.name;
}

// Every example must round-trip through its own match; ch's example carries no modifiers,
// control's carries Control.
TEST(KeyMatch, ExampleIsTakenByItsMatch) {
  for (const KeyMatch& match : {KeyMatch::key(Kind::Esc), KeyMatch::ch(U'r'), KeyMatch::plain(U's'),
                                KeyMatch::control(U's'), KeyMatch::typed(), KeyMatch::any()}) {
    EXPECT_TRUE(match.matches(match.example()));
  }
  EXPECT_EQ(KeyMatch::ch(U'q').example(), chr(U'q'));
  EXPECT_EQ(KeyMatch::control(U's').example(), chr(U's', true));
}

}  // namespace
}  // namespace dyx::tui
