/*
 * Checks ScrollState, which holds a window offset, a selected row, a row count and a viewport
 * height. Text moves shift only the offset, keeping it between 0 and count minus viewport. List
 * moves shift the selection within the rows and pull the offset along so the selection stays in
 * view. Each case starts from the four values in that order, applies member calls in turn and
 * expects an offset and a selection.
 */
#include "tui/scroll_state.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace dyx::tui {
namespace {

using Move = void (ScrollState::*)();

// A named case: the starting state, the moves applied in order, and the expected offset and
// selection.
struct Case {
  const char* name;
  ScrollState before;  // offset, selected, count, viewport
  std::vector<Move> moves;
  size_t offset;
  size_t selected;
};

// Each case runs on its own copy of the starting state, so cases never share state.
void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    ScrollState state = c.before;
    for (Move move : c.moves) (state.*move)();
    EXPECT_EQ(state.offset, c.offset) << c.name;
    EXPECT_EQ(state.selected, c.selected) << c.name;
  }
}

// A text: the window moves within the rows recorded by the last drawing, and the last row stays reachable far
// beyond 16 bits.
TEST(ScrollState, TextMovesStayWithinTheRows) {
  // Five million rows is far beyond 16 bits; end must still put the offset at 4,999,980.
  constexpr size_t kBig = 5'000'000;
  // With 100 rows and a window of 20 the last page starts at 80, so a step down from 80 and a page
  // down from 70 both stop there. An offset of 90 over 50 rows ends at the new limit of 30, not at
  // 89.
  run({
      {"down stops at the last page", {80, 0, 100, 20}, {&ScrollState::scroll_down}, 80, 0},
      {"up stops at the top", {0, 0, 100, 20}, {&ScrollState::scroll_up}, 0, 0},
      {"end shows the last row", {0, 0, kBig, 20}, {&ScrollState::scroll_end}, kBig - 20, 0},
      {"pages", {0, 0, 100, 20}, {&ScrollState::scroll_page_down, &ScrollState::scroll_page_down}, 40, 0},
      {"a page down stops at the last page", {70, 0, 100, 20}, {&ScrollState::scroll_page_down}, 80, 0},
      {"a page up stops at the top", {5, 0, 100, 20}, {&ScrollState::scroll_page_up}, 0, 0},
      {"home", {50, 0, 100, 20}, {&ScrollState::scroll_home}, 0, 0},
      {"fewer rows than the window", {0, 0, 3, 20}, {&ScrollState::scroll_down, &ScrollState::scroll_end}, 0, 0},
      {"without a window a page is nothing", {4, 0, 10, 0}, {&ScrollState::scroll_page_down}, 4, 0},
      {"an offset left beyond shrunk rows comes down", {90, 0, 50, 20}, {&ScrollState::scroll_up}, 30, 0},
  });
}

TEST(ScrollState, ListMovesCarryTheWindowAlong) {
  // A selection leaving the window drags the offset just enough to show it at the edge: selecting
  // row 5 with 5 rows visible puts the offset at 1. A page is the viewport height. Turning a page
  // moves offset and selection together, 2 and 3 becoming 12 and 13, and going back stops at 0.
  run({
      {"down past the window", {0, 4, 10, 5}, {&ScrollState::select_down}, 1, 5},
      {"down at the last row", {0, 2, 3, 10}, {&ScrollState::select_down}, 0, 2},
      {"up above the window", {3, 3, 10, 5}, {&ScrollState::select_up}, 2, 2},
      {"up from beyond a shrunk list", {0, 7, 3, 5}, {&ScrollState::select_up}, 2, 6},
      {"no window leaves the offset", {2, 3, 30, 0}, {&ScrollState::select_down}, 2, 4},
      {"a page down", {0, 0, 10, 3}, {&ScrollState::select_page_down}, 1, 3},
      {"a page down stops at the last row", {0, 8, 10, 3}, {&ScrollState::select_page_down}, 7, 9},
      {"a page up", {7, 9, 10, 3}, {&ScrollState::select_page_up}, 6, 6},
      {"no page without a window", {0, 3, 10, 0}, {&ScrollState::select_page_down}, 0, 3},
      {"home", {7, 9, 10, 3}, {&ScrollState::select_home}, 0, 0},
      {"end", {0, 0, 10, 3}, {&ScrollState::select_end}, 7, 9},
      {"end of nothing", {0, 0, 0, 3}, {&ScrollState::select_end, &ScrollState::select_page_down}, 0, 0},
      {"a page turns with its selection", {2, 3, 30, 10}, {&ScrollState::turn_page_down}, 12, 13},
      {"turning stops at the last row", {0, 0, 3, 10}, {&ScrollState::turn_page_down}, 2, 2},
      {"turning back saturates", {2, 3, 30, 10}, {&ScrollState::turn_page_up}, 0, 0},
      {"no turning without a window", {0, 3, 30, 0}, {&ScrollState::turn_page_down}, 0, 3},
  });
}

// Moves of several rows (a wheel's notch) stop where a row at a time would, whatever their size.
TEST(ScrollState, MovesByRowsStopAtTheEnds) {
  // The extreme sizes check that a move neither wraps nor overflows: it ends at the same limits as
  // a small move.
  constexpr auto kMost = std::numeric_limits<std::ptrdiff_t>::max();
  constexpr auto kLeast = std::numeric_limits<std::ptrdiff_t>::min();
  struct ByRows {
    const char* name;
    ScrollState before;  // offset, selected, count, viewport
    // The member under test, scroll_by for text or select_by for lists, called with the row count
    // that follows.
    void (ScrollState::*move)(std::ptrdiff_t);
    std::ptrdiff_t rows;
    size_t offset;
    size_t selected;
  };
  // scroll_by moves the offset alone, clamped to 0 and 80 here. select_by moves the selection,
  // clamped to the last row, and drags the offset: from row 3 in a window of 5, a move of 3
  // selects row 6 and sets the offset to 2.
  const ByRows cases[] = {
      {"text down", {10, 0, 100, 20}, &ScrollState::scroll_by, 3, 13, 0},
      {"text down stops at the last page", {78, 0, 100, 20}, &ScrollState::scroll_by, 3, 80, 0},
      {"text up stops at the top", {2, 0, 100, 20}, &ScrollState::scroll_by, -3, 0, 0},
      {"text: the largest moves", {10, 0, 100, 20}, &ScrollState::scroll_by, kMost, 80, 0},
      {"text: the most negative move", {10, 0, 100, 20}, &ScrollState::scroll_by, kLeast, 0, 0},
      {"list down past the window", {0, 3, 10, 5}, &ScrollState::select_by, 3, 2, 6},
      {"list down stops at the last row", {5, 8, 10, 5}, &ScrollState::select_by, 3, 5, 9},
      {"list up above the window", {4, 5, 10, 5}, &ScrollState::select_by, -3, 2, 2},
      {"list up stops at the first row", {0, 1, 10, 5}, &ScrollState::select_by, kLeast, 0, 0},
      {"list down to the last row at most", {0, 1, 10, 5}, &ScrollState::select_by, kMost, 5, 9},
      {"an empty list", {0, 0, 0, 5}, &ScrollState::select_by, 3, 0, 0},
  };
  for (const ByRows& c : cases) {
    ScrollState state = c.before;
    (state.*c.move)(c.rows);
    EXPECT_EQ(state.offset, c.offset) << c.name;
    EXPECT_EQ(state.selected, c.selected) << c.name;
  }
}

TEST(ScrollState, FirstShownFillsTheWindowAndHoldsTheSelection) {
  // A state and the first row it must show.
  struct Shown {
    ScrollState state;
    size_t first;
  };
  // first_shown() keeps the window full and moves it just enough to hold the selection. With 30
  // rows and a window of 10, offset 0 and selection 15 give 6, since 15 is then the window's last
  // row. An offset of 28 gives 20, so the window ends at row 29.
  const Shown cases[] = {
      {{9, 0, 3, 5}, 0},    // fewer rows than the window: from the top
      {{28, 29, 30, 10}, 20},  // the window is filled up to the last row
      {{0, 15, 30, 10}, 6},    // moved just enough to hold the selection
      {{12, 3, 30, 10}, 3},
      {{5, 40, 30, 10}, 5},    // a selection beyond the rows moves nothing
      {{5, 15, 30, 0}, 5},     // neither does one without a window
  };
  for (const Shown& c : cases) {
    EXPECT_EQ(c.state.first_shown(), c.first) << c.state.offset << " " << c.state.selected;
  }
}

}  // namespace
}  // namespace dyx::tui
