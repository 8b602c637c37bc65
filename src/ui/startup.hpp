#pragma once
#include <string>
#include <vector>

#include "model/menu_item.hpp"
#include "state/app_state.hpp"

namespace dyx::ui {

// The banner's logo: the configured file's lines, or the default three lines.
std::vector<std::string> load_logo_lines(const model::AppConfig& config);
std::vector<std::string> default_logo_lines();

// The one state of the run. Runs after discovery.
state::AppState build_initial_state(model::AppConfig config);

}  // namespace dyx::ui
