#pragma once
#include "state/app_state.hpp"
#include "state/effect.hpp"

namespace dyx::ui {

// Carries out effects in list order: small state changes at once, one detached worker per load.
void run_effects(state::AppState& app, state::Effects effects);

}  // namespace dyx::ui
