#pragma once
// YAML documents as JSON value trees, with scalars typed by the YAML 1.2 core schema.
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "platform/yaml_tree.hpp"

namespace dyx::platform {

// A plain scalar is null (~, null, Null, NULL, empty), a boolean (true/True/TRUE, false/False/FALSE), an
// integer (decimal with an optional sign, 0o octal, 0x hex), or a float (decimal with optional exponent, .inf,
// -.inf, .nan in their three spellings); anything else, and every quoted, block or tagged scalar, is a string.
// An integer beyond 64 bits becomes a float when decimal, a string otherwise. Containers give null.
Json yaml_scalar_value(const YamlNode& node);

// Mappings become objects (of duplicate keys the last one wins), sequences arrays. A scalar key is its text;
// a null key is "null" and a container key its compact JSON.
Json yaml_tree_to_json(const YamlNode& node);
Result<Json, YamlError> yaml_to_json(std::string_view text);

}  // namespace dyx::platform
