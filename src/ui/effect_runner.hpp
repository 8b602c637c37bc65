#pragma once
#include "state/app_msg.hpp"
#include "state/app_state.hpp"
#include "state/effect.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {

// Carries out effects in list order, one detached worker per load; what they change on screen goes through update.
// Pane loads carry the state's pane_serial of this moment, so an answer for panes replaced meanwhile can be told
// apart.
void run_effects(state::AppState& app, Runtime& runtime, state::Effects effects);

// The message through update, then the effects it asks for.
void run_update(state::AppState& app, Runtime& runtime, state::AppMsg msg);

}  // namespace dyx::ui
