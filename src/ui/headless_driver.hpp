#pragma once
#include <memory>

#include "platform/debug_log.hpp"
#include "platform/result.hpp"
#include "state/app_state.hpp"
#include "ui/run_error.hpp"
#include "ui/settings.hpp"

namespace dyx::ui {

// Runs the given number of turns on an off-screen 80x24 surface, optionally opening one menu item by its id,
// and optionally prints the one-line summary on standard output.
Status<RunError> run_headless(state::AppState& app, const HeadlessSettings& settings,
                              std::shared_ptr<platform::DebugLog> debug = nullptr);

}  // namespace dyx::ui
