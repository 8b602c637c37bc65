#pragma once
#include <memory>

#include "platform/debug_log.hpp"
#include "platform/result.hpp"
#include "state/app_state.hpp"
#include "ui/run_error.hpp"

namespace dyx::ui {

// Full-screen mode: raw terminal, alternate screen and mouse reporting, the turn loop until the quit key,
// then the terminal restored.
Status<RunError> run_interactive(state::AppState& app, std::shared_ptr<platform::DebugLog> debug = nullptr);

}  // namespace dyx::ui
