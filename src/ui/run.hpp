#pragma once
#include "platform/result.hpp"
#include "ui/run_error.hpp"

namespace dyx::ui {

// The whole program: configuration, state, then the interactive or the headless driver.
Status<RunError> run();

}  // namespace dyx::ui
