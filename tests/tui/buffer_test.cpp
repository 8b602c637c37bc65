/*
 * Tests Buffer writes: set_string's clipping and returned column, and wide-grapheme pairs kept
 * whole after overwrites and clears. It also covers text styles patched over cell styles, writes
 * outside the area being dropped, and Cell keeping one sanitised grapheme.
 */
#include "tui/buffer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

using Rows = std::vector<std::string>;

// A one-row buffer at the origin.
Buffer row_of(uint16_t width) { return Buffer(Rect{0, 0, width, 1}); }

TEST(Buffer, SetStringClipsAndReturnsTheNextColumn) {
  struct Case {
    uint16_t x;
    std::string text;
    uint16_t max_width;
    std::string row;
    uint16_t next;
  };
  // The returned column is x plus the cells written: {1,"abcdef",3} writes 3 cells and returns 4,
  // and {4,"abcdef",10} stops at the row end, 6. The tab shows as a blank and the ESC is dropped,
  // leaving "[2J" as text. The combining accent joins the e cell; the zero-width space vanishes.
  const std::vector<Case> cases = {
      {0, "abc", 10, "abc   ", 3},
      {1, "abcdef", 3, " abc  ", 4},
      {4, "abcdef", 10, "    ab", 6},
      {3, "a日", 10, "   a日", 6},
      {4, "a日", 10, "    a ", 6},  // no room for the wide half: a blank
      {0, "a\tb\x1b[2J", 10, "a b[2J", 6},
      {0, "e\u0301\u200Bz", 10, "e\u0301z    ", 2},  // zero-width graphemes take no cell
      {6, "abc", 10, "      ", 6},
  };
  for (const auto& c : cases) {
    Buffer buf = row_of(6);
    EXPECT_EQ(buf.set_string(c.x, 0, c.text, Style{}, c.max_width), c.next) << c.text;
    EXPECT_EQ(buf.row_text(0), c.row) << c.text;
  }
}

TEST(Buffer, WritingOverHalfAWideGraphemeLeavesNoBrokenPair) {
  struct Case {
    std::string name;
    uint16_t x;
    std::string text;
    std::string row;
  };
  // Start: 日(0-1) 本(2-3) x(4) y(5)
  const std::vector<Case> cases = {
      {"narrow over the trailing half", 1, "a", " a本xy"},
      {"narrow over the first half", 2, "a", "日a xy"},
      {"wide shifted by one", 1, "語", " 語 xy"},
      {"wide over narrow cells", 4, "語", "日本語"},
      {"wide at the last column", 5, "語", "日本x "},
  };
  // Overwriting either half of 日 or 本 blanks the other half, so no orphaned half remains.
  for (const auto& c : cases) {
    Buffer buf = row_of(6);
    buf.set_string(0, 0, "日本xy", Style{}, 6);
    buf.set_string(c.x, 0, c.text, Style{}, 6);
    EXPECT_EQ(buf.row_text(0), c.row) << c.name;
    for (uint16_t x = 0; x < 6; ++x) {
      // The invariant is checked at every column: a cell is a wide tail exactly when its left
      // neighbour is wide.
      EXPECT_EQ(buf.at(x, 0).wide_tail(), x > 0 && buf.at(x - 1, 0).wide()) << c.name << " at " << x;
    }
  }
}

// The cleared columns 1-2 cut both 日 (0-1) and 本 (2-3), so both go whole; the cleared cell equals
// a default Cell, blue background included.
TEST(Buffer, ClearTakesWideGraphemesCutByItsEdge) {
  Buffer buf(Rect{0, 0, 6, 2});
  buf.set_string(0, 0, "日本語", Style{}.with_bg(colors::Blue), 6);
  buf.set_string(0, 1, "abcdef", Style{}, 6);
  buf.clear(Rect{1, 0, 2, 2});
  EXPECT_EQ(buf.lines(), (Rows{"    語", "a  def"}));
  EXPECT_EQ(buf.at(1, 0), Cell());
}

// The text sets foreground and bold but keeps the blue background from set_style; cell 2,
// untouched by text, has only the background.
TEST(Buffer, TextStylesPatchTheCellStyle) {
  Buffer buf = row_of(3);
  buf.set_style(buf.area(), Style{}.with_bg(colors::Blue));
  buf.set_string(0, 0, "ab", Style{}.with_fg(colors::Red).bold(), 3);
  EXPECT_EQ(buf.at(0, 0).fg, colors::Red);
  EXPECT_EQ(buf.at(0, 0).bg, colors::Blue);
  EXPECT_EQ(buf.at(1, 0).modifier, Modifier::Bold);
  EXPECT_EQ(buf.at(2, 0).style(), (Style{Color::reset(), colors::Blue, {}, {}}));
}

// The span's green replaces the line's red on "cd" while the line's italic stays; max width 3
// gives "abc" from column 1 and a return of 4.
TEST(Buffer, SetLineStylesSpansOverTheLineStyle) {
  Buffer buf = row_of(8);
  const Line line({Span("ab"), Span("cd", Style{}.with_fg(colors::Green))}, Style{}.with_fg(colors::Red).italic());
  EXPECT_EQ(buf.set_line(1, 0, line, 3), 4);
  EXPECT_EQ(buf.row_text(0), " abc    ");
  EXPECT_EQ(buf.at(1, 0).fg, colors::Red);
  EXPECT_EQ(buf.at(3, 0).fg, colors::Green);
  EXPECT_EQ(buf.at(3, 0).modifier, Modifier::Italic);
}

// The area spans x 2-4 and y 1-2. A start outside it writes nothing and returns the given x (0,
// then 2); at(9,9) hands out a cell whose writes never land; "abcdef" from column 3 keeps only
// "ab".
TEST(Buffer, WritesOutsideTheAreaAreDropped) {
  Buffer buf(Rect{2, 1, 3, 2});
  EXPECT_EQ(buf.set_string(0, 1, "abc", Style{}, 3), 0);
  EXPECT_EQ(buf.set_string(2, 3, "abc", Style{}, 3), 2);
  buf.at(9, 9).set_symbol("x");
  buf.set_string(3, 2, "abcdef", Style{}, 10);
  buf.set_style(Rect{0, 0, 100, 100}, Style{}.bold());
  EXPECT_EQ(buf.lines(), (Rows{"   ", " ab"}));
  EXPECT_EQ(buf.at(9, 9), Cell());
}

// ESC becomes a blank, a leading zero-width space is dropped and only the first grapheme is kept,
// and a wide character does not fit a lone Cell.
TEST(Cell, SymbolIsOneCleanGrapheme) {
  Cell cell;
  cell.set_symbol("\x1b");
  EXPECT_EQ(cell.symbol(), " ");
  cell.set_symbol("\u200Bxy");
  EXPECT_EQ(cell.symbol(), "x");
  cell.set_symbol("日");  // would need two cells
  EXPECT_EQ(cell.symbol(), " ");
  // A cluster too long for the cell keeps its first code point.
  std::string stacked = "a";
  for (int i = 0; i < 20; ++i) stacked += "\u0301";
  cell.set_symbol(stacked);
  EXPECT_EQ(cell.symbol(), "a");
  // Emoji sequences stay whole, the longest too.
  Buffer buf(Rect{0, 0, 5, 1});
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
  const std::string kiss = "\U0001F469\U0001F3FB\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F469\U0001F3FC";
  buf.set_string(0, 0, family + kiss + "x", Style{}, 5);
  // The row holds both sequences and "x" with no trailing blank, so each emoji sequence takes two
  // of the five columns.
  EXPECT_EQ(buf.row_text(0), family + kiss + "x");
}

}  // namespace
}  // namespace dyx::tui
