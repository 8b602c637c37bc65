#include "nav/flatten.hpp"

#include <functional>

#include "nav/filter.hpp"
#include "nav/keys.hpp"
#include "nav/node.hpp"

namespace dyx::nav {
namespace {

// What of the configured menu shapes the rows: the items' ids and kinds. Titles and hints are read when drawn.
uint64_t menu_fingerprint(const std::vector<model::MenuItem>& menu) {
  uint64_t hash = menu.size();
  const auto mix = [&hash](uint64_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  for (const model::MenuItem& item : menu) {
    mix(std::hash<std::string>{}(item.id));
    mix(item.widget ? std::hash<std::string>{}(*item.widget) : 0);
  }
  return hash;
}

// The row of the node's load error, when it has one.
void append_error(std::vector<state::FlatNode>& rows, const state::AppState& state, const std::string& key,
                  size_t depth) {
  const auto found = state.node_errors.find(key);
  if (found != state.node_errors.end()) rows.emplace_back(state::rows::Error{&found->second, depth});
}

void flatten_into(std::vector<state::FlatNode>& rows, const state::AppState& state) {
  rows.clear();
  const auto& menu = state.config.menu;
  for (size_t n = 0; n < menu.size(); ++n) {
    const model::MenuItem& item = menu[n];
    if (item.widget_is(kHeader)) {
      rows.emplace_back(state::rows::Header{n, 0});
      continue;
    }
    rows.emplace_back(state::rows::Item{n, 0});
    if (!is_expandable(item)) continue;
    std::string key = menu_key(item);
    append_error(rows, state, key, 1);
    if (state.expanded.contains(key)) append_children(rows, state, key, 1);
  }
}

// The rows at `positions` (ascending), in order.
void keep_only(std::vector<state::FlatNode>& rows, const std::vector<size_t>& positions) {
  for (size_t i = 0; i < positions.size(); ++i) rows[i] = rows[positions[i]];
  rows.resize(positions.size());
}

}  // namespace

const std::vector<state::FlatNode>& flatten_nodes(const state::AppState& state) {
  state::NavRows& kept = state.nav_rows;
  const uint64_t fingerprint = menu_fingerprint(state.config.menu);
  const bool same_tree = kept.built && kept.children_version == state.children.version() &&
                         kept.expanded_version == state.expanded.version() &&
                         kept.node_errors_version == state.node_errors.version() &&
                         kept.menu_fingerprint == fingerprint;
  if (!same_tree || kept.filter != state.menu_filter) {
    // A query that only grew keeps a subset of what it kept, ancestors included, so the kept rows are filtered
    // again instead of the whole tree.
    if (!same_tree || !state.menu_filter.starts_with(kept.filter)) flatten_into(kept.rows, state);
    if (!state.menu_filter.empty()) {
      keep_only(kept.rows, filter_rows(state, kept.rows, tui::SearchPattern(state.menu_filter)));
    }
    if (kept.rows.capacity() > 2 * kept.rows.size()) kept.rows.shrink_to_fit();
    kept.children_version = state.children.version();
    kept.expanded_version = state.expanded.version();
    kept.node_errors_version = state.node_errors.version();
    kept.menu_fingerprint = fingerprint;
    kept.filter = state.menu_filter;
    kept.built = true;
  }
  return kept.rows;
}

void append_children(std::vector<state::FlatNode>& rows, const state::AppState& state, const std::string& parent_key,
                     size_t depth) {
  auto found = state.children.find(parent_key);
  if (found == state.children.end()) return;
  const std::string& key = found->first;
  const model::ChildList& list = found->second;
  for (size_t i = 0; i < list.size(); ++i) {
    rows.emplace_back(state::rows::Child{&key, &list, i, depth});
    // Only expandable children need their key.
    if (!is_expandable(list.kind(i))) continue;
    const std::string child_key_text = child_key(key, list.id(i), i);
    append_error(rows, state, child_key_text, depth + 1);
    if (state.expanded.contains(child_key_text)) append_children(rows, state, child_key_text, depth + 1);
  }
}

std::string row_key(const state::rows::Child& row) {
  return child_key(*row.parent_key, row.list->id(row.index), row.index);
}

}  // namespace dyx::nav
