#pragma once
// Scalars typed by the YAML 1.2 core schema.
#include <optional>
#include <string_view>

#include "platform/json.hpp"

namespace dyx::platform {

enum class YamlType { Null, Bool, Int, Float, Str };

// The value of `text` as `type`, or nothing when the text does not spell one. Null is ~, null, Null, NULL or
// empty; a boolean true/True/TRUE or false/False/FALSE; an integer decimal with an optional sign, 0o octal or 0x
// hex (beyond 64 bits a float when decimal, nothing otherwise); a float decimal with an optional fraction and
// exponent (so an integer too), .inf, -.inf or .nan in their three spellings; any text is a string.
std::optional<Json> yaml_core_value(std::string_view text, YamlType type);

// A plain scalar without a tag: the first of null, boolean, integer and float that reads it, else a string.
Json yaml_plain_value(std::string_view text);

}  // namespace dyx::platform
