#pragma once
#include <string>
#include <vector>

#include "state/app_state.hpp"
#include "tui/frame.hpp"
#include "tui/rect.hpp"
#include "tui/text.hpp"

namespace dyx::widgets {

// The navigation list: the visible window of the flattened rows, in a box titled "Menu" whose border
// is orange while the list has the keyboard. Does not move `menu_offset`.
void draw_menu(tui::Frame& frame, tui::Rect area, const state::AppState& state);

// The start of a menu row: "> " on the selected row, two blanks on the others.
std::string row_prefix(bool selected);

// Menu rows in a bordered box, without a selection highlight of the list's own; orange while it has the keyboard.
void draw_menu_rows(tui::Frame& frame, tui::Rect area, std::string title, std::vector<tui::Line> rows,
                    bool focused);

}  // namespace dyx::widgets
