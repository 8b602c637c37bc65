#pragma once
#include <vector>

#include "platform/json.hpp"
#include "forms/form_model.hpp"

namespace dyx::forms {

// Fields for the "properties" of a JSON Schema object, in key order: enums become choices, booleans check
// boxes, integers and numbers bounded numbers, arrays lists or multiple choices, texts marked "format": "password"
// or "writeOnly": true password fields, everything else text. Anything that is not such an object gives no
// fields.
std::vector<FormField> fields_from_json_schema(const Json& schema);

}  // namespace dyx::forms
