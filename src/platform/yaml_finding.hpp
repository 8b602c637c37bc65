#pragma once
// A problem found in a configuration document, placed as compilers place theirs.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/yaml_tree.hpp"

namespace dyx::platform {

enum class Severity : uint8_t { Error, Warning };

struct Finding {
  Severity severity = Severity::Error;
  std::string text;
  // 1-based; 0 when the reader saw a value tree without places.
  int line = 0;
  int column = 0;
  // The JSON pointer of the value, so that a finding about a value tree can be placed in the YAML it came from.
  std::string pointer;

  void place_at(const YamlNode& node) {
    line = node.line;
    column = node.column;
  }
};

// "FILE:LINE:COLUMN: error: text", or "FILE: warning: text" without a place.
std::string finding_line(std::string_view file, const Finding& finding);

// The warning for a mapping key that names nothing in `known`, with the nearest known key when one is close.
Finding unknown_key_finding(const YamlNode& key, std::span<const std::string_view> known);
// The same for the value of `key` that is none of the `known` ones.
Finding unknown_value_finding(const YamlNode& value, std::string_view key, std::span<const std::string_view> known);

// The finding a YAML syntax error is.
Finding yaml_error_finding(const YamlError& error);

}  // namespace dyx::platform
