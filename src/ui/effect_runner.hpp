#pragma once
#include "state/app_state.hpp"
#include "state/effect.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {

// Carries out effects in list order: small state changes at once, one detached worker per load. Pane loads carry
// the state's pane_serial of this moment, so an answer for panes replaced meanwhile can be told apart.
void run_effects(state::AppState& app, Runtime& runtime, state::Effects effects);

}  // namespace dyx::ui
