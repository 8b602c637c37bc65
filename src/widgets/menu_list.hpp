#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "state/app_state.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"
#include "tui/text.hpp"

namespace dyx::widgets {

// A bordered list of the list's rows showing the window that starts at its first_shown row in the area. Only
// the rows in the window are asked for: row_line(i, selected) gives row i cut to `columns` cells or less of text
// beyond them.
struct MenuBox {
  std::string title;
  bool focused = false;
};
using MenuRowLine = std::function<tui::Line(size_t row, bool selected, uint16_t columns)>;
void draw_menu_box(tui::Frame& frame, tui::Rect area, const MenuBox& box, const tui::ScrollState& list,
                   const MenuRowLine& row_line);

// The navigation list: the visible window of the flattened rows, in a box titled "Menu" whose border is orange
// while the list has the keyboard. Keeps the selected row visible in any area; does not move the list's offset.
void draw_menu(tui::Frame& frame, tui::Rect area, const state::AppState& state);

// The start of a menu row: "> " on the selected row, two blanks on the others.
std::string row_prefix(bool selected);

}  // namespace dyx::widgets
