#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/child_list.hpp"

namespace dyx::state {

// One visible row of the navigation list.
namespace rows {
struct Header {
  size_t index = 0;
  size_t depth = 0;
};
struct Item {
  size_t index = 0;
  size_t depth = 0;
};
// A loaded child, by its place in its parent's list rather than a copy, so a big tree's rows stay small. Valid
// while that list is unchanged (see NavRows).
struct Child {
  const std::string* parent_key = nullptr;   // a key of AppState::children
  const model::ChildList* list = nullptr;    // its list
  size_t index = 0;                          // the child's position in it
  size_t depth = 1;
};
// The error of a node's last children load, in the row under it.
struct Error {
  const std::string* text = nullptr;  // a value of AppState::node_errors
  size_t depth = 1;
};
}  // namespace rows

using FlatNode = std::variant<rows::Header, rows::Item, rows::Child, rows::Error>;

// The flattened rows kept between changes of the tree, with the versions of what they were built from.
struct NavRows {
  std::vector<FlatNode> rows;
  uint64_t children_version = 0;
  uint64_t expanded_version = 0;
  uint64_t node_errors_version = 0;
  uint64_t menu_fingerprint = 0;
  std::string filter;
  bool built = false;
};

}  // namespace dyx::state
