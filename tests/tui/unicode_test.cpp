#include "tui/unicode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

struct SanitizeCase {
  std::string input;
  std::string clean;
};

TEST(Sanitize, ControlsCannotReachTheTerminal) {
  const std::vector<SanitizeCase> cases = {
      {"plain text", "plain text"},
      {"a\tb", "a b"},
      {"red \x1b[31mtext\x1b[0m", "red [31mtext[0m"},
      {"\x1b]0;title\x07" "after", "]0;titleafter"},  // window title
      {"\x1b]52;c;aGk=\x1b\\", "]52;c;aGk=\\"},    // clipboard
      {"line\r\nnext", "linenext"},
      {"del\x7f", "del"},
      {"csi\xc2\x9b" "2J", "csi2J"},  // C1 CSI
      {"bad\xff", "bad\xEF\xBF\xBD"},
      {"cut\xe6\x97", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"日本 é", "日本 é"},
  };
  for (const auto& c : cases) EXPECT_EQ(sanitize(c.input), c.clean) << c.input;
}

TEST(DisplayWidth, CountsColumnsOfClusters) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},
      {"abc", 3},
      {"日本語", 6},
      {"e\u0301", 1},          // combining accent
      {"\U0001F44D\U0001F3FD", 2},  // emoji with skin tone
      {"\U0001F1EB\U0001F1F7", 2},  // flag
      {"\u2764\uFE0F", 2},          // emoji presentation
      {"\u200B", 0},                // zero-width space
      {"a\tb", 3},
      {"\x1b[1m", 3},
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(display_width(text), width) << text;
}

TEST(DisputedWidth, MarksClustersTerminalsDrawInDifferentWidths) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"a", 0},
      {"\u65E5", 0},
      {"e\u0301", 0},
      {"\U0001F600", 0},                                   // a plain emoji is wide everywhere
      {"\U0001F9D1\U0001F3FD\u200D\U0001F4BB", 6},         // ZWJ sequence with a skin tone
      {"\U0001F44D\U0001F3FD", 4},                         // skin tone
      {"\u2764\uFE0F", 2},                                  // VS16
      {"1\uFE0F\u20E3", 2},                                 // keycap
      {"\U0001F1EB\U0001F1F7", 4},                         // flag
      {"\U0001F1EB", 2},                                    // lone regional indicator
      {"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", 2},  // tag sequence
      {"\u0E01\u0E33", 2},                                // Thai SARA AM: two code points of one column each
      {"\u0E01\u0E48", 0},                                // a Thai tone mark takes no column anywhere
      {"\u0915\u094D\u0937\u093F", 3},                  // Devanagari conjunct with a spacing vowel sign
      {"\u1100\u1161\u11A8", 4},                         // Hangul jamo: a wide consonant, vowel, final
      {"\uAC01", 0},                                       // the same syllable precomposed
      {"\u1161", 1},                                       // a lone jamo vowel: none or one column
      {"a\u0301\u0323", 0},                                // stacked combining marks
  };
  for (const auto& [cluster, reach] : cases) EXPECT_EQ(disputed_width(cluster), reach) << cluster;
}

// Where clusters end, walked from the start: plain ASCII ends one per byte, anything beyond ASCII may join it.
TEST(GraphemeBoundary, AsciiEndsItsClusterUnlessJoined) {
  const std::pair<std::string, std::vector<size_t>> cases[] = {
      {"ab", {1, 2}},
      {"e\u0301x", {3, 4}},      // a combining accent joins the letter before it
      {"x\u200Dy", {4, 5}},      // so does a joiner
      {"a\r\nb", {1, 2, 3, 4}},  // controls stand alone
      {"a\tb", {1, 2, 3}},
      {"a\U0001F600", {1, 5}},
  };
  for (const auto& [text, ends] : cases) {
    std::vector<size_t> got;
    for (size_t at = 0; at < text.size();) got.push_back(at = next_grapheme_boundary(text, at));
    EXPECT_EQ(got, ends) << text;
  }
}

TEST(GraphemeIterator, YieldsClustersWithWidths) {
  const std::string text = "ae\u0301\u65E5 \u00A0";
  GraphemeIterator it(text);
  std::vector<std::string> clusters;
  std::vector<int> widths;
  std::vector<bool> blanks;
  for (Grapheme g; it.next(g);) {
    clusters.emplace_back(g.text());
    widths.push_back(g.width());
    blanks.push_back(g.blank());
  }
  EXPECT_EQ(clusters, (std::vector<std::string>{"a", "e\u0301", "\u65E5", " ", "\u00A0"}));
  EXPECT_EQ(widths, (std::vector<int>{1, 1, 2, 1, 1}));
  EXPECT_EQ(blanks, (std::vector<bool>{false, false, false, true, false}));
}

}  // namespace
}  // namespace dyx::tui
