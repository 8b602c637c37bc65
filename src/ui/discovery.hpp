#pragma once
#include <optional>
#include <string>

#include "model/menu_item.hpp"
#include "platform/result.hpp"

namespace dyx::ui {

// Finds and reads the menu configuration. The error is a description ("reading …", "parsing …") that the
// caller discards; the fallback warning is the only output. A path given (the --config flag) stands for
// DYX_TUI_NAV and wins over it.
Result<model::AppConfig> discover_config(const std::optional<std::string>& nav_path = std::nullopt);

}  // namespace dyx::ui
