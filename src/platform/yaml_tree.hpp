#pragma once
// YAML text read into a plain tree that keeps what the configuration readers need and the JSON tree loses:
// duplicate keys, key order, and a scalar's text as written next to the type its tag or style gives it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.hpp"
#include "platform/yaml_scalar.hpp"

namespace dyx::platform {

struct YamlNode {
  enum class Kind { Null, Scalar, Sequence, Mapping };

  Kind kind = Kind::Null;
  std::string text;  // Scalar only
  // Scalar only: the type its tag gives it, Str for a quoted or block scalar, nothing for a plain scalar without
  // a tag (its text decides). The text always fits the type.
  std::optional<YamlType> type;
  std::vector<YamlNode> items;  // Sequence
  std::vector<std::pair<YamlNode, YamlNode>> entries;  // Mapping, in document order, duplicates kept
  // Where the node starts, 1-based; 0 when unknown. An alias's copy keeps its anchor's place.
  int line = 0;
  int column = 0;

  bool is_scalar() const { return kind == Kind::Scalar; }
  bool is_plain() const { return is_scalar() && !type; }
};

struct YamlError {
  std::string message;
  std::optional<int> line;  // 1-based, when the reader knows where
  std::optional<int> column;
};

// Aliases are expanded (an alias bomb or a cycle is an error, not a hang) and merge keys ("<<") are resolved:
// merged entries are appended after the mapping's own and never replace a key the mapping states itself.
// Tags of the core schema are resolved (a "!!null" scalar becomes a Null node); any other tag, and a value that
// does not fit its tag, is an error. The text must hold exactly one document.
Result<YamlNode, YamlError> parse_yaml(std::string_view text);

// The node a JSON pointer ("/menu/0/title") names, or the deepest one on its way that exists.
const YamlNode& yaml_node_at(const YamlNode& root, std::string_view pointer);
// The first scalar (depth first) whose text is `text`, if any.
const YamlNode* find_yaml_scalar(const YamlNode& root, std::string_view text);

}  // namespace dyx::platform
