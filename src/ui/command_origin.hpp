#pragma once
#include <optional>

#include "platform/command_trace.hpp"
#include "state/effect.hpp"
#include "ui/runtime.hpp"

namespace dyx::ui {

// What the commands an effect runs are recorded under: the runtime's command log, and who asked ("entry
// "Deploy"", "pane B", "submit"); nothing without a log.
std::optional<platform::CommandTrace> command_trace(const Runtime& runtime, const state::Effect& effect);

}  // namespace dyx::ui
