#pragma once
#include "state/app_state.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {

// Starts the children loads of the top-level autoload items, once per run, before the first frame.
void trigger_initial_autoloads(state::AppState& app, Runtime& runtime);

}  // namespace dyx::ui
