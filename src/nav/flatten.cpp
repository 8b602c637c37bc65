#include "nav/flatten.hpp"

#include "nav/keys.hpp"
#include "nav/node.hpp"

namespace dyx::nav {

std::vector<state::FlatNode> flatten_nodes(const state::AppState& state) {
  std::vector<state::FlatNode> rows;
  const auto& menu = state.config.menu;
  for (size_t n = 0; n < menu.size(); ++n) {
    const model::MenuItem& item = menu[n];
    if (item.widget_is("header")) {
      rows.emplace_back(state::rows::Header{n, 0});
      continue;
    }
    rows.emplace_back(state::rows::Item{n, 0});
    if (!is_expandable(item)) continue;
    std::string key = menu_key(item);
    if (state.expanded.contains(key)) append_children(rows, state, key, 1);
  }
  return rows;
}

void append_children(std::vector<state::FlatNode>& rows, const state::AppState& state, const std::string& parent_key,
                     size_t depth) {
  auto found = state.children.find(parent_key);
  if (found == state.children.end()) return;
  const std::vector<Json>& list = found->second;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& child = list[i];
    std::string key = child_key(parent_key, child, i);
    const bool open = is_expandable(child) && state.expanded.contains(key);
    rows.emplace_back(state::rows::Child{key, child, depth});
    if (open) append_children(rows, state, key, depth + 1);
  }
}

}  // namespace dyx::nav
