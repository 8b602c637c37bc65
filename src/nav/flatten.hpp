#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "state/app_state.hpp"
#include "state/flat_node.hpp"

namespace dyx::nav {

// The visible rows of the navigation, depth-first: every node is followed by the error of its last load, if
// any, and by its visible descendants; under a menu filter, only the rows it keeps. Kept in the state between calls and flattened again only when the menu,
// `children`, `expanded`, `node_errors` or the filter changed, so a key
// or a frame costs the same with a million rows as with ten. The reference is valid until the next change.
const std::vector<state::FlatNode>& flatten_nodes(const state::AppState& state);

// Rows of the loaded children of `parent_key`, and of their load errors and expanded descendants.
void append_children(std::vector<state::FlatNode>& rows, const state::AppState& state, const std::string& parent_key,
                     size_t depth);

// The node key of a child row.
std::string row_key(const state::rows::Child& row);

}  // namespace dyx::nav
