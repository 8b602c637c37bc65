/*
 * Checks that a List draws one item per row inside its block, cut at the inner edge. It also
 * checks that Clear resets a rectangle of cells even when the rectangle reaches past the buffer.
 */
#include "tui/list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/clear.hpp"

namespace dyx::tui {
namespace {

using Rows = std::vector<std::string>;

TEST(List, OneItemPerRowCutAtTheEdge) {
  Buffer buf(Rect{0, 0, 7, 4});
  List({"> first item", "  second", "  third"}).block(Block().borders(Borders::All).title("Menu")).render(buf.area(), buf);
  EXPECT_EQ(buf.lines(), (Rows{"┌Menu─┐", "│> fir│", "│  sec│", "└─────┘"}));
}

TEST(Clear, BlanksTheAreaForAPopUp) {
  Buffer buf(Rect{0, 0, 5, 3});
  List({"aaaaa", "bbbbb", "ccccc"}).style(Style{}.with_bg(colors::Blue)).render(buf.area(), buf);
  Clear{}.render(Rect{1, 1, 3, 5}, buf);
  EXPECT_EQ(buf.lines(), (Rows{"aaaaa", "b   b", "c   c"}));
  // Clear leaves a default Cell, so the blue background the list painted is gone as well as the
  // letters.
  EXPECT_EQ(buf.at(2, 1), Cell());
}

}  // namespace
}  // namespace dyx::tui
