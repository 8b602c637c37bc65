#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/menu_item.hpp"

namespace dyx::nav {

// "menu:" and the item's id.
std::string menu_key(const model::MenuItem& item);

// The parent key, "/" and the child's string id; without one, "/#" and the child's position.
std::string child_key(std::string_view parent_key, std::optional<std::string_view> id, size_t index);

}  // namespace dyx::nav
