#pragma once
// The menu configuration read from YAML text or from a JSON value tree.
#include <string_view>

#include "model/menu_item.hpp"
#include "platform/json.hpp"
#include "platform/result.hpp"

namespace dyx::model {

// Exactly one YAML document whose root is a mapping. Keys match exactly; unknown keys are skipped whatever
// their value; a field given twice is an error; null means absent; text fields take any scalar as written.
Result<AppConfig> app_config_from_yaml(std::string_view text);
Result<MenuItem> menu_item_from_yaml(std::string_view text);

// An object read by key, or an array read by position with every field present (null when absent).
// Types are strict: strings for text, booleans, integers without fraction or exponent, arrays for lists.
Result<AppConfig> app_config_from_json(const Json& value);
Result<MenuItem> menu_item_from_json(const Json& value);

}  // namespace dyx::model
