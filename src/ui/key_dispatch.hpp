#pragma once
#include "state/app_state.hpp"
#include "tui/key.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {

enum class KeyOutcome { Continue, Quit };

// Applies one key through the key table in force (ui/key_table.hpp): the effects it asks for go to the runtime's
// workers, and its message to `update`.
KeyOutcome dispatch_key(state::AppState& app, Runtime& runtime, const tui::KeyEvent& key);

}  // namespace dyx::ui
