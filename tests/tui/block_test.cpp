/*
 * Renders Blocks into fixed-size buffers and compares the rows as text, checks the inner area left
 * for content, and checks which cells take the border, title and fill styles.
 */
#include "tui/block.hpp"

#include <gtest/gtest.h>

#include "support/render.hpp"

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

using Rows = std::vector<std::string>;

// Renders into a width-by-height buffer and returns its rows as strings.
Rows render(const Block& block, uint16_t width, uint16_t height) {
  return dyx::testing::render_lines(block, width, height);
}

TEST(Block, DrawsBordersAndTitle) {
  struct Case {
    std::string name;
    Block block;
    Rows rows;
  };
  // The title sits right after the top-left corner and is cut to the room between corners: width 6
  // leaves 4 cells, so "Long title" shows "Long". In 3 cells, 日 fits and 本 would overrun, so a
  // blank follows. The bottom note is right-aligned before the corner and cut from its end.
  const std::vector<Case> cases = {
      {"all borders", Block().borders(Borders::All).title("Menu"),
       {"┌Menu──────┐", "│          │", "└──────────┘"}},
      {"title cut to fit", Block().borders(Borders::All).title("Long title"), {"┌Long┐", "│    │", "└────┘"}},
      {"wide title cut", Block().borders(Borders::All).title("日本語"), {"┌日 ┐", "│   │", "└───┘"}},
      {"bottom only", Block().borders(Borders::Bottom), {"      ", "      ", "──────"}},
      {"left and top", Block().borders(Borders::Left | Borders::Top).title("T"), {"┌T───", "│    ", "│    "}},
      {"title without borders", Block().title("T"), {"T   ", "    ", "    "}},
      {"note at the right of the bottom", Block().borders(Borders::All).title("T").bottom_note("[+2]"),
       {"┌T───────┐", "│        │", "└────[+2]┘"}},
      {"note cut to fit", Block().borders(Borders::All).bottom_note("[+12 new]"),
       {"┌────┐", "│    │", "└[+12┘"}},
      {"note without a bottom border", Block().borders(Borders::Top).bottom_note("n"), {"───", "   "}},
  };
  for (const auto& c : cases) {
    // Width is the display width of the first expected row, so "┌日 ┐" counts as 5 columns.
    const auto columns = uint16_t(display_width(c.rows[0]));
    EXPECT_EQ(render(c.block, columns, uint16_t(c.rows.size())), c.rows) << c.name;
  }
}

// All borders take one cell per side: {2,3,10,5} becomes {3,4,8,3}; a title alone takes the top
// row, and a 2-wide area leaves no inner width.
TEST(Block, InnerAreaLeavesTheBorders) {
  const Rect area{2, 3, 10, 5};
  EXPECT_EQ(Block().borders(Borders::All).inner(area), (Rect{3, 4, 8, 3}));
  EXPECT_EQ(Block().borders(Borders::Bottom).inner(area), (Rect{2, 3, 10, 4}));
  EXPECT_EQ(Block().title("t").inner(area), (Rect{2, 4, 10, 4}));
  EXPECT_TRUE(Block().borders(Borders::All).inner(Rect{0, 0, 2, 5}).empty());
}

// The title cell keeps the reset foreground yet takes the block's blue background, as the interior
// does; only corner and line cells are orange.
TEST(Block, BorderStyleColoursOnlyTheLines) {
  Buffer buf(Rect{0, 0, 6, 3});
  Block()
      .borders(Borders::All)
      .title("ab")
      .border_style(Style{}.with_fg(colors::Orange))
      .style(Style{}.with_bg(colors::Blue))
      .render(buf.area(), buf);
  EXPECT_EQ(buf.at(0, 0).fg, colors::Orange);
  EXPECT_EQ(buf.at(5, 2).fg, colors::Orange);
  EXPECT_EQ(buf.at(1, 0).fg, Color::reset());  // title
  EXPECT_EQ(buf.at(1, 0).bg, colors::Blue);
  EXPECT_EQ(buf.at(2, 1).bg, colors::Blue);
}

// The title covers columns 1-2, so column 3 is border and stays unreversed.
TEST(Block, TitleStyleOnlyOnTheTitle) {
  Buffer buf(Rect{0, 0, 6, 3});
  Block().borders(Borders::All).title("ab").title_style(Style{}.reversed()).render(buf.area(), buf);
  EXPECT_TRUE(has(buf.at(1, 0).modifier, Modifier::Reversed));
  EXPECT_FALSE(has(buf.at(3, 0).modifier, Modifier::Reversed));
}

}  // namespace
}  // namespace dyx::tui
