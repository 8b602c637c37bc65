#pragma once
// Pane definition documents: a loaded YAML or JSON value that says what a pane should become.
#include "platform/json.hpp"
#include "state/app_state.hpp"

namespace dyx::app {

// Recognises a widget document, a menu document or a nested panel document, in this order, and puts what it
// builds into the panel as content. Only pane B receives content: for pane A, or without a panel, the result is
// dropped, though a nested panel's commands still run and a watchdog still starts. True when the document was
// of a recognised kind, whether or not anything became visible.
bool apply_pane_loaded_yaml(bool pane_b, const Json& document, state::AppState& state);

}  // namespace dyx::app
