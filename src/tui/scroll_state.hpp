#pragma once
#include <cstddef>

namespace dyx::tui {

// A window of `viewport` rows over `count` rows, starting at `offset`, and for a list its selected row. Counts
// are displayed rows; drawing records `count` and `viewport`, the moves use what it recorded.
struct ScrollState {
  size_t offset = 0;
  size_t selected = 0;
  size_t count = 0;
  size_t viewport = 0;

  // The largest offset that still fills the window: the last row then shows at the bottom.
  size_t max_offset() const;

  // A text: the window moves, within 0 and max_offset; by `rows` down when positive, up when negative.
  void scroll_by(std::ptrdiff_t rows);
  void scroll_up() { scroll_by(-1); }
  void scroll_down() { scroll_by(1); }
  void scroll_page_up();
  void scroll_page_down();
  void scroll_home() { offset = 0; }
  void scroll_end() { offset = max_offset(); }

  // A list: the selection moves (never past the last row) and the window follows it.
  void select_by(std::ptrdiff_t rows);
  void select_up() { select_by(-1); }
  void select_down() { select_by(1); }
  void select_page_up();
  void select_page_down();
  void select_home() { selected = offset = 0; }
  void select_end();
  // A list turned a page at a time: selection and window move together, so the selection keeps its place.
  void turn_page_up();
  void turn_page_down();

  // The window moved just enough to hold the selection; unmoved while there is no window.
  void keep_selection_visible();
  // The first row to draw: the offset, lowered to fill the window where the rows allow, then moved just enough
  // to hold the selection when it is a row.
  size_t first_shown() const;
  // The selection lowered onto the last row (0 without rows).
  void clamp_selection();
};

}  // namespace dyx::tui
