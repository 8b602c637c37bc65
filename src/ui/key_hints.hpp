#pragma once
#include <string>

#include "state/app_state.hpp"

namespace dyx::ui {

// The footer's key hints: what the keys will do in the current view and mode.
std::string key_hint(const state::AppState& app);

}  // namespace dyx::ui
