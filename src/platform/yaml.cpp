/*
 * Converts YAML to JSON in two stages: parse_yaml builds the tree, then yaml_tree_to_json walks it
 * recursively. Tagged scalars take their value through yaml_core_value and untagged plain ones
 * through yaml_plain_value. Any exception thrown during conversion becomes a YamlError without a
 * place.
 */
#include "platform/yaml.hpp"

#include "platform/yaml_scalar.hpp"

namespace dyx::platform {
namespace {

std::string key_of(const YamlNode& key) {
  if (key.is_scalar()) return key.text;
  // A container key is written as compact JSON, so the key {a: 1} becomes the object key {"a":1}.
  return compact_json(yaml_tree_to_json(key));
}

}  // namespace

Json yaml_scalar_value(const YamlNode& node) {
  if (!node.is_scalar()) return nullptr;
  if (!node.type) return yaml_plain_value(node.text);
  // The reader has checked that the text fits its tag.
  return yaml_core_value(node.text, *node.type).value_or(Json(node.text));
}

Json yaml_tree_to_json(const YamlNode& node) {
  switch (node.kind) {
    case YamlNode::Kind::Scalar: return yaml_scalar_value(node);
    case YamlNode::Kind::Sequence: {
      Json array = Json::array();
      for (const YamlNode& item : node.items) array.push_back(yaml_tree_to_json(item));
      return array;
    }
    case YamlNode::Kind::Mapping: {
      Json object = Json::object();
      // Assigning by key lets a later duplicate overwrite an earlier one.
      for (const auto& [key, value] : node.entries) object[key_of(key)] = yaml_tree_to_json(value);
      return object;
    }
    case YamlNode::Kind::Null: break;
  }
  return nullptr;
}

Result<Json, YamlError> yaml_to_json(std::string_view text) {
  auto tree = parse_yaml(text);
  if (!tree) return fail(std::move(tree).error());
  try {
    return yaml_tree_to_json(*tree);
  } catch (const std::exception& e) {
    return fail(YamlError{e.what(), std::nullopt, std::nullopt});
  }
}

}  // namespace dyx::platform
