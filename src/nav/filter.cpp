#include "nav/filter.hpp"

#include <string>
#include <variant>

namespace dyx::nav {
namespace {

size_t depth_of(const state::FlatNode& row) {
  return std::visit([](const auto& r) { return r.depth; }, row);
}

bool holds(std::string_view text, const tui::SearchPattern& pattern) {
  return pattern.find(text) != std::string_view::npos;
}

// The title as the row shows it (an error row: its error).
bool title_holds(const state::AppState& state, const state::FlatNode& row, const tui::SearchPattern& pattern) {
  if (const auto* error = std::get_if<state::rows::Error>(&row)) return error->text && holds(*error->text, pattern);
  if (const auto* child = std::get_if<state::rows::Child>(&row)) return holds(child->list->title(child->index), pattern);
  const size_t index = std::holds_alternative<state::rows::Header>(row) ? std::get<state::rows::Header>(row).index
                                                                       : std::get<state::rows::Item>(row).index;
  return index < state.config.menu.size() && holds(state.config.menu[index].title, pattern);
}

}  // namespace

std::vector<size_t> filter_rows(const state::AppState& state, const std::vector<state::FlatNode>& rows,
                                const tui::SearchPattern& pattern) {
  std::vector<size_t> kept;
  if (pattern.empty()) {
    kept.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) kept[i] = i;
    return kept;
  }
  // The rows a row hangs under, by depth: path[d] is the nearest row above of depth d.
  std::vector<size_t> path;
  // How much of `path` is in `kept` already, so that each ancestor is kept once.
  size_t path_kept = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const size_t depth = std::min(depth_of(rows[i]), path.size());
    path.resize(depth);
    path_kept = std::min(path_kept, depth);
    path.push_back(i);
    if (!title_holds(state, rows[i], pattern)) continue;
    kept.insert(kept.end(), path.begin() + static_cast<std::ptrdiff_t>(path_kept), path.end());
    path_kept = path.size();
  }
  return kept;
}

}  // namespace dyx::nav
