#pragma once
#include <optional>
#include <string>

#include "platform/result.hpp"
#include "ui/run_error.hpp"

namespace dyx::ui {

// The whole program: configuration (from `config_path` when given), state, then the interactive or the
// headless driver. With `log_path`, the debug log is appended there; a log that cannot be opened is told on
// standard error, and the program runs without it.
Status<RunError> run(const std::optional<std::string>& config_path,
                     const std::optional<std::string>& log_path = std::nullopt);

}  // namespace dyx::ui
