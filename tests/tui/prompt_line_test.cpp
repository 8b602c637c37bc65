#include "tui/prompt_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/render.hpp"

namespace dyx::tui {
namespace {

using Kind = KeyCode::Kind;

KeyEvent ch(char32_t c, Modifiers m = {}) { return {KeyCode::character(c), m}; }
KeyEvent key(Kind k) { return {KeyCode::of(k), {}}; }

// Characters are typed and Backspace takes a whole cluster; every other key is the view's to give a meaning.
TEST(PromptLine, TypesCharactersAndErasesClusters) {
  struct Case {
    std::vector<KeyEvent> keys;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{ch('a'), ch(U'é'), ch('b')}, "aéb"},
      {{ch('a'), ch(U'é'), key(Kind::Backspace)}, "a"},
      {{key(Kind::Backspace)}, ""},
      // A flag with its two code points is one cluster: one Backspace takes it whole.
      {{ch('x'), ch(U'\U0001F1EB'), ch(U'\U0001F1F7'), key(Kind::Backspace)}, "x"},
      {{ch('a', {.control = true}), ch('b', {.alt = true}), ch(0x1b), ch(0x85)}, ""},
      {{ch('/'), ch('A', {.shift = true}), key(Kind::Enter), key(Kind::Esc), key(Kind::Up), key(Kind::Tab)}, "/A"},
  };
  for (const Case& c : cases) {
    PromptLine prompt("/");
    for (const KeyEvent& k : c.keys) k.code.kind == Kind::Backspace ? prompt.erase() : prompt.type(k);
    EXPECT_EQ(prompt.text(), c.text);
  }
}

TEST(PromptLine, TheTextIsBounded) {
  PromptLine prompt("/", "a");
  for (int i = 0; i < 2000; ++i) prompt.type(ch('x'));
  EXPECT_EQ(prompt.text().size(), PromptLine::kMaxBytes);
  PromptLine wide("/", std::string(PromptLine::kMaxBytes - 1, 'x'));
  wide.type(ch(U'é'));  // two bytes do not fit in one: nothing is cut in half
  EXPECT_EQ(wide.text().size(), PromptLine::kMaxBytes - 1);
}

TEST(PromptLine, APasteTypesItsFirstLineWithinTheBound) {
  PromptLine prompt("/", "ab");
  EXPECT_TRUE(prompt.paste("c\x1b[201~d\nq"));
  EXPECT_EQ(prompt.text(), "abc[201~d");
  EXPECT_FALSE(prompt.paste(std::string(100'000, 'x')));
  EXPECT_EQ(prompt.text().size(), PromptLine::kMaxBytes);
  PromptLine wide("/", std::string(PromptLine::kMaxBytes - 2, 'x'));
  EXPECT_FALSE(wide.paste("y\xc3\xa9z"));  // the bound falls inside a character: it is left out whole
  EXPECT_EQ(wide.text(), std::string(PromptLine::kMaxBytes - 2, 'x') + "y");
}

TEST(PromptLine, DrawsTheEndOfTheTextAndTheCursor) {
  struct Case {
    std::string text;
    uint16_t width;
    std::string row;
  };
  const std::vector<Case> cases = {
      {"", 6, "/     "},
      {"abc", 6, "/abc  "},
      {"abcdefgh", 6, "/efgh "},
      {"ab日本", 6, "/日本 "},  // a wide character is never cut
      {"abc", 1, "/"},
  };
  for (const Case& c : cases) {
    const PromptLine prompt("/", c.text);
    Buffer buffer(Rect{0, 0, c.width, 1});
    prompt.render(buffer.area(), buffer);
    EXPECT_EQ(buffer.lines()[0], c.row) << c.text;
  }
  const PromptLine prompt("/", "ab");
  Buffer buffer(Rect{0, 0, 6, 1});
  prompt.render(buffer.area(), buffer);
  EXPECT_TRUE(has(buffer.at(3, 0).modifier, Modifier::Reversed));
  EXPECT_FALSE(has(buffer.at(2, 0).modifier, Modifier::Reversed));
}

}  // namespace
}  // namespace dyx::tui
