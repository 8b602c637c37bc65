#include "tui/search_marks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

const Style kRed = Style{}.with_fg(colors::Red);
const Style kBold = Style{}.bold();

// Each span as "text|" with the style's letter: p plain, r red, b bold, m red+reversed, c current.
std::string shape(const Line& line) {
  std::string out;
  for (const Span& span : line.spans) {
    char look = '?';
    if (span.style == Style{}) look = 'p';
    else if (span.style == kRed) look = 'r';
    else if (span.style == kBold) look = 'b';
    else if (span.style == kRed.patch(kMatchStyle)) look = 'm';
    else if (span.style == Style{}.patch(kMatchStyle)) look = 'M';
    else if (span.style == Style{}.patch(kCurrentMatchStyle)) look = 'c';
    out += span.content + "|" + look + " ";
  }
  return out;
}

TEST(SearchMarks, RangesSplitSpansAndKeepTheirStyleUnderneath) {
  const Line line({Span("abc", kRed), Span("de"), Span("fgh", kBold)});
  struct Case {
    std::vector<StyledRange> ranges;
    std::string shape;
  };
  const std::vector<Case> cases = {
      {{}, "abc|r de|p fgh|b "},
      {{{1, 2, kMatchStyle}}, "a|r b|m c|r de|p fgh|b "},
      // Across a span border, and two ranges in one span.
      {{{2, 4, kMatchStyle}, {4, 5, kMatchStyle}}, "ab|r c|m d|M e|M fgh|b "},
      {{{0, 3, kMatchStyle}, {7, 99, kCurrentMatchStyle}}, "abc|m de|p fg|b h|c "},
      {{{20, 30, kMatchStyle}}, "abc|r de|p fgh|b "},
  };
  for (const Case& c : cases) EXPECT_EQ(shape(restyle(line, c.ranges)), c.shape);
}

TEST(SearchMarks, MatchesOfTheLineWithTheCurrentOneApart) {
  const std::vector<std::string> rows = {"one two", "two two"};
  const platform::LineText text(rows[0] + "\n" + rows[1]);
  TextSearch search(SearchPattern("two"), text, 1);
  EXPECT_EQ(shape(mark_matches(Line(rows[0]), 0, search)), "one |p two|M ");
  EXPECT_EQ(shape(mark_matches(Line(rows[1]), 1, search)), "two|c  |p two|M ");
  // A piece of a long line: the current match is found by its place in the whole line.
  EXPECT_EQ(shape(mark_matches(Line(std::string("two")), 1, search, 4)), "two|M ");
  search.next(text);
  EXPECT_EQ(shape(mark_matches(Line(std::string("two")), 1, search, 4)), "two|c ");
  EXPECT_EQ(shape(mark_matches(Line("nothing"), 0, TextSearch())), "nothing|p ");
}

TEST(SearchMarks, StyledLinesSearchAsTheirText) {
  const platform::LineText text = searchable_text({Line({Span("# ", kBold), Span("Title", kBold)}), Line(""), Line("x")});
  ASSERT_EQ(text.line_count(), 3u);
  EXPECT_EQ(text.line(0), "# Title");
  EXPECT_EQ(text.line(1), "");
  EXPECT_EQ(text.line(2), "x");
}

}  // namespace
}  // namespace dyx::tui
