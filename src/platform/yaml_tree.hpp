#pragma once
// YAML text read into a plain tree that keeps what the configuration readers need and the JSON tree loses:
// duplicate keys, key order, and whether a scalar was written plain (only plain scalars have a type).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.hpp"

namespace dyx::platform {

struct YamlNode {
  enum class Kind { Null, Scalar, Sequence, Mapping };

  Kind kind = Kind::Null;
  std::string text;  // Scalar only
  bool plain = false;  // Scalar written without quotes, block style or an explicit tag
  std::vector<YamlNode> items;  // Sequence
  std::vector<std::pair<YamlNode, YamlNode>> entries;  // Mapping, in document order, duplicates kept

  bool is_scalar() const { return kind == Kind::Scalar; }
};

struct YamlError {
  std::string message;
  std::optional<int> line;  // 1-based, when the reader knows where
  std::optional<int> column;
};

// Aliases are expanded (an alias bomb or a cycle is an error, not a hang) and merge keys ("<<") are resolved:
// merged entries are appended after the mapping's own and never replace a key the mapping states itself.
// The text must hold exactly one document.
Result<YamlNode, YamlError> parse_yaml(std::string_view text);

}  // namespace dyx::platform
