#pragma once
#include <optional>
#include <string>

#include "platform/result.hpp"
#include "ui/run_error.hpp"

namespace dyx::ui {

// The whole program: configuration (from `config_path` when given), state, then the interactive or the
// headless driver.
Status<RunError> run(const std::optional<std::string>& config_path);

}  // namespace dyx::ui
