#pragma once
#include "state/app_state.hpp"
#include "state/key_map.hpp"
#include "tui/event.hpp"
#include "tui/key.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {

enum class KeyOutcome { Continue, Quit };

// Applies one key through the key table in force (ui/key_table.hpp): the effects it asks for go to the runtime's
// workers, and its message to `update`.
KeyOutcome dispatch_key(state::AppState& app, Runtime& runtime, const tui::KeyEvent& key);

// Pasted text to what is being typed in (key_table.hpp: paste_text); a paste beyond the decoder's bound is
// refused with a toast.
void dispatch_paste(state::AppState& app, Runtime& runtime, const tui::PasteEvent& paste);

// What a key asked for, applied as dispatch_key applies it: for what a widget answered to a mouse gesture.
KeyOutcome run_key_result(state::AppState& app, Runtime& runtime, state::KeyResult result);

}  // namespace dyx::ui
