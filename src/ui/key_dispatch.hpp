#pragma once
#include "state/app_state.hpp"
#include "tui/key.hpp"

namespace dyx::ui {

enum class KeyOutcome { Continue, Quit };

// Applies one key through the key table in force (ui/key_table.hpp): runs the effects it asks for and gives
// its message to `update`.
KeyOutcome dispatch_key(state::AppState& app, const tui::KeyEvent& key);

}  // namespace dyx::ui
