/*
 * Checks two ways of taking pasted text. first_pasted_line() keeps what comes before the first
 * line break, cleaned of controls, and reports whether anything after it was dropped.
 * pasted_lines() keeps every line.
 */
#include "tui/pasted_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

TEST(PastedText, OneLineTakesTextUpToTheFirstBreakCleaned) {
  struct Case {
    std::string pasted;
    std::string line;
    bool rest_dropped;
  };
  const std::vector<Case> cases = {
      {"alice", "alice", false},
      {"alice\nquit", "alice", true},
      {"alice\rquit", "alice", true},
      {"alice\r\n", "alice", false},  // a copied line usually ends in a break: nothing was left out
      {"\nalice", "", true},
      {"a\tb\x1b[31mc\x07\x7f\xc2\x9b", "a b[31mc", false},
      {"caf\xc3", "caf\xef\xbf\xbd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.pasted));
    const PastedLine got = first_pasted_line(c.pasted);
    EXPECT_EQ(got.text, c.line);
    EXPECT_EQ(got.rest_dropped, c.rest_dropped);
  }
  // The second argument limits the kept text to 3 bytes here, and the cut counts as dropping the
  // rest.
  const PastedLine cut = first_pasted_line(std::string(100, 'x') + "\ny", 3);
  EXPECT_EQ(cut.text, "xxx");
  EXPECT_TRUE(cut.rest_dropped);
}

TEST(PastedText, LinesKeepEveryBreakWhicheverWayItCame) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(pasted_lines(""), Lines{""});
  // "\r\n" is one break while a lone "\r" or "\n" each break, and a trailing break leaves an empty
  // last line.
  EXPECT_EQ(pasted_lines("a\nb\r\nc\rd\n"), (Lines{"a", "b", "c", "d", ""}));
  EXPECT_EQ(pasted_lines("\r\n\r\n"), (Lines{"", "", ""}));
  // The escape and the BEL that ends the string are removed, leaving "]0;t" as plain text.
  EXPECT_EQ(pasted_lines("x\x1b]0;t\x07y"), Lines{"x]0;ty"});
}

}  // namespace
}  // namespace dyx::tui
