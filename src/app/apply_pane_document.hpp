#pragma once
// Pane definition documents: a loaded YAML or JSON value that says what a pane should become.
#include <optional>

#include "platform/json.hpp"
#include "state/app_state.hpp"
#include "state/effect.hpp"

namespace dyx::app {

// Recognises a widget document (only while there is a panel), a menu document, a nested panel document or a
// form document, in this order, and puts what it builds into the panel as content. Only pane B receives
// content: for pane A, or without a panel, the result is dropped, though a nested panel's commands still run
// and a watchdog still starts. The effects when the document was of a recognised kind, whether or not anything
// became visible; nothing otherwise.
std::optional<state::Effects> apply_pane_document(bool pane_b, const Json& document, state::AppState& state);

}  // namespace dyx::app
