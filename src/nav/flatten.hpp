#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "state/app_state.hpp"
#include "state/flat_node.hpp"

namespace dyx::nav {

// The visible rows of the navigation, depth-first: every node is followed by its visible descendants.
std::vector<state::FlatNode> flatten_nodes(const state::AppState& state);

// Rows of the loaded children of `parent_key`, and of their expanded descendants.
void append_children(std::vector<state::FlatNode>& rows, const state::AppState& state, const std::string& parent_key,
                     size_t depth);

}  // namespace dyx::nav
