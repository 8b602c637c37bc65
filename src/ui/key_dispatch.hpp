#pragma once
#include "state/app_state.hpp"
#include "tui/key.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {

enum class KeyOutcome { Continue, Quit };

// Applies one key to the state: selection, scrolling, views and focus, forwarding to the pane widget, and the
// activation and refresh messages; the effects they yield go to the runtime's workers.
KeyOutcome dispatch_key(state::AppState& app, Runtime& runtime, const tui::KeyEvent& key);

}  // namespace dyx::ui
