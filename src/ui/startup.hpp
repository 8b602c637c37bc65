#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/menu_item.hpp"
#include "platform/result.hpp"
#include "state/app_state.hpp"

namespace dyx::ui {

// Where the logo file `logo` (as configured) lies: a relative path is taken from the configuration's directory.
std::string logo_path(const std::string& logo);
// The lines of the logo file `logo` (as configured), the default ones for an empty file; the error names the file.
Result<std::vector<std::string>> read_logo(const std::string& logo);
// The banner's logo: the configured file's lines, or the default three lines.
std::vector<std::string> load_logo_lines(const model::AppConfig& config);
std::vector<std::string> default_logo_lines();

// The one state of the run. Runs after discovery. With the error that made discovery fall back to the default
// configuration, the state keeps it and toasts it.
state::AppState build_initial_state(model::AppConfig config, std::optional<std::string> config_error = std::nullopt);

}  // namespace dyx::ui
