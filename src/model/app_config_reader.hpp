#pragma once
// The menu configuration read from YAML text or from a JSON value tree.
#include <string_view>
#include <vector>

#include "model/menu_item.hpp"
#include "platform/json.hpp"
#include "platform/result.hpp"
#include "platform/yaml_finding.hpp"

namespace dyx::model {

// Exactly one YAML document whose root is a mapping. Keys match exactly; unknown keys are skipped whatever
// their value; a field given twice is an error; null means absent; text fields take any scalar as written.
// The failure's text is the first error, after its line and column.
Result<AppConfig> app_config_from_yaml(std::string_view text);
// The same read, also giving every problem of the document, each at its place: the errors (a bad record reads on
// past its bad fields) and a warning for each key that names no field.
Result<AppConfig> app_config_from_yaml(std::string_view text, std::vector<platform::Finding>& findings);
Result<MenuItem> menu_item_from_yaml(std::string_view text);

// An object read by key, or an array read by position with every field present (null when absent).
// Types are strict: strings for text, booleans, integers without fraction or exponent, arrays for lists.
Result<AppConfig> app_config_from_json(const Json& value);
// The errors carry the JSON pointer of their value instead of a place.
Result<AppConfig> app_config_from_json(const Json& value, std::vector<platform::Finding>& findings);
Result<MenuItem> menu_item_from_json(const Json& value);

}  // namespace dyx::model
