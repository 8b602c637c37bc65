/*
 * Checks describe(), which puts the held modifiers before the key in the order Ctrl, Alt, Shift.
 * It names a control-held space Space, shows another control character as its U+ code point, and
 * gives function and navigation keys their names.
 */
#include "tui/key.hpp"

#include <gtest/gtest.h>

namespace {

using namespace dyx::tui;

TEST(Key, DescribeNamesModifiersAndKeys) {
  const struct {
    KeyEvent key;
    const char* text;
  } cases[] = {
      {{KeyCode::of(KeyCode::Kind::Up), {.shift = true, .control = true, .alt = true}}, "Ctrl+Alt+Shift+Up"},
      {{KeyCode::character(U'q'), {}}, "q"},
      {{KeyCode::character(U'é'), {.alt = true}}, "Alt+é"},
      {{KeyCode::character(U' '), {.control = true}}, "Ctrl+Space"},
      {{KeyCode::character(U'\x07'), {}}, "U+0007"},
      {{KeyCode::function(12), {}}, "F12"},
      {{KeyCode::of(KeyCode::Kind::PageDown), {}}, "PageDown"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(c.key), c.text);
}

}  // namespace
