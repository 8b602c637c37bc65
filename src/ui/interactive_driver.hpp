#pragma once
#include "platform/result.hpp"
#include "state/app_state.hpp"
#include "ui/run_error.hpp"

namespace dyx::ui {

// Full-screen mode: raw terminal, alternate screen and mouse reporting, the turn loop until the quit key,
// then the terminal restored.
Status<RunError> run_interactive(state::AppState& app);

}  // namespace dyx::ui
