#pragma once
#include <string>

#include "model/menu_item.hpp"
#include "platform/result.hpp"

namespace dyx::ui {

// Finds and reads the menu configuration. The error is a description ("reading …", "parsing …") that the
// caller discards; the fallback warning is the only output.
Result<model::AppConfig> discover_config();

}  // namespace dyx::ui
