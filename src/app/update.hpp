#pragma once
#include "state/app_msg.hpp"
#include "state/app_state.hpp"
#include "state/effect.hpp"

namespace dyx::app {

// Applies one message to the state. Never fails: errors become state. The effects are for the effect runner,
// in the order listed.
state::Effects update(state::AppState& state, state::AppMsg msg);

}  // namespace dyx::app
