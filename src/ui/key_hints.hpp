#pragma once
#include <string>
#include <vector>

#include "state/app_state.hpp"
#include "widgets/help_overlay.hpp"

namespace dyx::ui {

// The footer's hints: what the keys in force do, each drawn from the row that takes the key. `spare` follows
// `text` where the line has room, as many of them as fit.
struct KeyHints {
  std::string text;
  std::vector<std::string> spare;
};
KeyHints key_hints(const state::AppState& app);

// The help: every key of the context under it, neighbours that do the same thing together ("↑/↓").
std::vector<widgets::HelpEntry> help_rows(const state::AppState& app);

}  // namespace dyx::ui
