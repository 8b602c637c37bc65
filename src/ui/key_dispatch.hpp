#pragma once
#include "state/app_state.hpp"
#include "tui/key.hpp"

namespace dyx::ui {

enum class KeyOutcome { Continue, Quit };

// Applies one key to the state: selection, scrolling, views and focus, forwarding to the pane widget, and the
// activation and refresh messages.
KeyOutcome dispatch_key(state::AppState& app, const tui::KeyEvent& key);

}  // namespace dyx::ui
