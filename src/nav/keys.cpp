/*
 * Builds path-like keys for navigation nodes: one root key per menu item, then one segment per
 * child, named by its id or by its position.
 */
#include "nav/keys.hpp"

namespace dyx::nav {

std::string menu_key(const model::MenuItem& item) { return "menu:" + item.id; }

std::string child_key(std::string_view parent_key, std::optional<std::string_view> id, size_t index) {
  std::string key(parent_key);
  if (id) {
    key += '/';
    key += *id;
  } else {
    // A child without an id gets a positional segment, e.g. parent "menu:x" and index 2 give
    // "menu:x/#2".
    key += "/#";
    key += std::to_string(index);
  }
  return key;
}

}  // namespace dyx::nav
