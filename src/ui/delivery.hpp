#pragma once
#include <functional>

#include "state/app_state.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {

// Hands every waiting worker result to update, in arrival order. The interactive driver also ends a
// submit when its answer arrives; the headless driver does not.
void deliver_load_results(state::AppState& app, Runtime& runtime, bool finish_submits);

// A new snapshot for the command log's view while it shows and the log has changed since.
void refresh_command_log(state::AppState& app, Runtime& runtime);

// Hands the waiting progress events to update: every final one, and of the others only the latest, which is all
// the status line would show; `observe` sees each event first.
void deliver_progress_events(state::AppState& app, Runtime& runtime,
                             const std::function<void(const state::ProgressEvent&)>& observe = nullptr);

}  // namespace dyx::ui
