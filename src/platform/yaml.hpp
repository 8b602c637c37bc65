#pragma once
// YAML documents as JSON value trees, with scalars typed by the YAML 1.2 core schema.
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "platform/yaml_tree.hpp"

namespace dyx::platform {

// A scalar typed by its tag, or for a plain scalar without one by its text (see yaml_scalar.hpp); quoted and block
// scalars are strings. Containers give null.
Json yaml_scalar_value(const YamlNode& node);

// Mappings become objects (of duplicate keys the last one wins), sequences arrays. A scalar key is its text;
// a null key is "null" and a container key its compact JSON.
Json yaml_tree_to_json(const YamlNode& node);
Result<Json, YamlError> yaml_to_json(std::string_view text);

}  // namespace dyx::platform
