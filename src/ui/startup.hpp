#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/menu_item.hpp"
#include "state/app_state.hpp"

namespace dyx::ui {

// The banner's logo: the configured file's lines, or the default three lines.
std::vector<std::string> load_logo_lines(const model::AppConfig& config);
std::vector<std::string> default_logo_lines();

// The one state of the run. Runs after discovery. With the error that made discovery fall back to the default
// configuration, the state keeps it and toasts it.
state::AppState build_initial_state(model::AppConfig config, std::optional<std::string> config_error = std::nullopt);

}  // namespace dyx::ui
