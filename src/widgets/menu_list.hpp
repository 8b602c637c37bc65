#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "state/app_state.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"
#include "tui/text.hpp"

namespace dyx::widgets {

// A bordered list of `count` rows showing the window from `offset` (lowered while the window can be filled,
// and moved just enough to show `selected`). Only the rows in the window are asked for: row_line(i, selected)
// gives row i cut to `columns` cells or less of text beyond them.
struct MenuBox {
  std::string title;
  bool focused = false;
  size_t selected = 0;
  size_t offset = 0;
};
using MenuRowLine = std::function<tui::Line(size_t row, bool selected, uint16_t columns)>;
void draw_menu_box(tui::Frame& frame, tui::Rect area, const MenuBox& box, size_t count, const MenuRowLine& row_line);

// The first row of the window: `offset`, lowered so the window is full where the rows allow, then moved so it
// holds `selected` when that is a row.
size_t menu_window_start(size_t count, size_t viewport, size_t selected, size_t offset);

// The navigation list: the visible window of the flattened rows, in a box titled "Menu" whose border is orange
// while the list has the keyboard. Keeps the selected row visible in any area; does not move `menu_offset`.
void draw_menu(tui::Frame& frame, tui::Rect area, const state::AppState& state);

// The start of a menu row: "> " on the selected row, two blanks on the others.
std::string row_prefix(bool selected);

}  // namespace dyx::widgets
