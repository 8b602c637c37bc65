#include "nav/keys.hpp"

namespace dyx::nav {

std::string menu_key(const model::MenuItem& item) { return "menu:" + item.id; }

std::string child_key(std::string_view parent_key, const Json& child, size_t index) {
  std::string key(parent_key);
  if (const std::string* id = json_string(child, "id")) {
    key += '/';
    key += *id;
  } else {
    key += "/#";
    key += std::to_string(index);
  }
  return key;
}

}  // namespace dyx::nav
