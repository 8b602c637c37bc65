#pragma once
// The keys in force, drawn from the key tables: the help's while it is open; otherwise the focused pane widget's
// or the output view's text box, then the program's own for that view. The first row that takes a key is the
// one that runs, and the footer and the help show only such rows.
#include <string_view>
#include <vector>

#include "state/app_state.hpp"
#include "state/key_map.hpp"

namespace dyx::ui {

// The context in force (the one under the help when `under_help`) and its rows that are on, each but the ones
// an earlier row takes the key from, in table order.
struct CurrentKeys {
  state::KeyContext context;
  std::vector<state::KeyHelp> keys;
};
CurrentKeys current_keys(const state::AppState& app, bool under_help = false);

// Runs the row in force that takes the key; `used` is false when none does.
state::KeyResult press_key(state::AppState& app, const tui::KeyEvent& key);

// Pasted text to the prompt or field that typed keys would reach now (the menu filter, the output view's search,
// the pane widget); dropped where keys would not be typed in.
state::KeyResult paste_text(state::AppState& app, std::string_view text);

}  // namespace dyx::ui
