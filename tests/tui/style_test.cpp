/*
 * Checks that patching one Style with another lets the overlay's set colours replace the base's
 * and keeps the rest, while modifiers the overlay adds or removes move between add and sub.
 * Setting both on a Cell in turn must give the same style. Colours are equal only when kind and
 * value both match.
 */
#include "tui/style.hpp"

#include <gtest/gtest.h>

#include "tui/cell.hpp"

namespace dyx::tui {
namespace {

TEST(Style, PatchLetsSetColoursWinAndAddsOrRemovesModifiers) {
  const Style base = Style{}.with_fg(colors::Red).with_bg(colors::Blue).bold().italic();
  const Style over = Style{}.with_fg(colors::Orange).remove_modifier(Modifier::Bold).dim();
  const Style patched = base.patch(over);
  EXPECT_EQ(patched.fg, colors::Orange);
  EXPECT_EQ(patched.bg, colors::Blue);
  // Bold leaves add for sub because the overlay removes it.
  EXPECT_EQ(patched.add, Modifier::Italic | Modifier::Dim);
  EXPECT_EQ(patched.sub, Modifier::Bold);

  Cell cell;
  cell.set_style(base);
  cell.set_style(over);
  EXPECT_EQ(cell.style(), (Style{colors::Orange, colors::Blue, Modifier::Italic | Modifier::Dim, {}}));
}

TEST(Style, ColoursCompareByKindAndValue) {
  EXPECT_EQ(colors::Orange, Color::rgb(255, 165, 0));
  EXPECT_NE(Color::indexed(0), Color::reset());
  EXPECT_NE(Color::indexed(1), Color::rgb(1, 0, 0));
  EXPECT_EQ(colors::DarkGray.index(), 8);
}

}  // namespace
}  // namespace dyx::tui
