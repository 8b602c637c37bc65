#include "tui/strip_controls.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

using namespace std::string_literals;

// Lines a hostile child or answer could print, and what may be pasted from them.
TEST(StripControls, NothingThatCanSteerATerminalIsLeft) {
  struct Case {
    std::string text;
    std::string plain;
  };
  const std::vector<Case> cases = {
      {"step 2 ok; touch ~/pwned #\x1b[201~", "step 2 ok; touch ~/pwned #"},  // ends a bracketed paste
      {"\x1b[200~rm -rf ~\x1b[201~\n", "rm -rf ~\n"},
      {"title\x1b]0;owned\a after", "title after"},
      {"clip\x1b]52;c;aGk=\x1b\\ after", "clip after"},
      {"st\x1b]8;;http://x\xc2\x9clink", "stlink"},                 // ended by C1 ST
      {"open\x1b]0;never ended\nnext line", "open\nnext line"},    // an unended string stops at its line
      {"\x1bP1$r0m\x1b\\dcs \x1b_apc\a\x1b^pm\a\x1bXsos\a", "dcs "},
      {"c1\xc2\x9b" "2J csi \xc2\x9d" "0;t\a osc", "c1 csi  osc"},
      {"red \x1b[1;31mtext\x1b[0m", "red text"},
      {"\x1b(Bcharset \x1b" "7save \x1b" "c", "charset save "},
      {"cut \x1b[12", "cut "},
      {"\x1b\x1b[Adouble", "double"},
      {"esc\x1b\xc3\xa9", "esc\xc3\xa9"},                          // a lone ESC goes, the text after stays
      {"a\tb\r\nc\x7f\x01\x08\x00" "d"s, "a\tb\ncd"},
      {"raw \x9b" "31m", "raw \xEF\xBF\xBD" "31m"},                 // not UTF-8: shown as U+FFFD
      {"日本 é [1] ]] ^_ P", "日本 é [1] ]] ^_ P"},
  };
  for (const Case& c : cases) EXPECT_EQ(strip_controls(c.text), c.plain) << c.text;
}

}  // namespace
}  // namespace dyx::tui
