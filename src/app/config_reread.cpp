// The configuration file read again after a change on disk. The menu takes the new configuration and keeps
// what the user opened and chose, by node key; the banner takes its logo; the panel and what runs in it are left
// alone.
#include <algorithm>
#include <utility>

#include "app/handlers.hpp"
#include "state/config_error_toast.hpp"
#include "nav/flatten.hpp"
#include "nav/keys.hpp"

namespace dyx::app {
namespace {

namespace msgs = state::msgs;
namespace fx = state::effects;
namespace rows = state::rows;
using state::AppState;
using state::Effects;

constexpr std::string_view kReloadedText = "Configuration reloaded";

std::optional<std::string> row_key(const AppState& state, const state::FlatNode& row) {
  if (const auto* item = std::get_if<rows::Item>(&row)) return nav::menu_key(state.config.menu[item->index]);
  if (const auto* header = std::get_if<rows::Header>(&row)) return nav::menu_key(state.config.menu[header->index]);
  if (const auto* child = std::get_if<rows::Child>(&row)) return nav::row_key(*child);
  return std::nullopt;
}

std::optional<std::string> selected_key(const AppState& state) {
  const auto& shown = nav::flatten_nodes(state);
  if (state.menu.selected >= shown.size()) return std::nullopt;
  return row_key(state, shown[state.menu.selected]);
}

// Whether the node `key` hangs under an entry of the configuration: its own key or one below it.
bool still_configured(const AppState& state, const std::string& key) {
  return std::any_of(state.config.menu.begin(), state.config.menu.end(), [&key](const model::MenuItem& item) {
    const std::string root = nav::menu_key(item);
    return key == root || (key.starts_with(root) && key.size() > root.size() && key[root.size()] == '/');
  });
}

template <class Container>
Container kept_nodes(const AppState& state, const Container& nodes) {
  Container kept;
  for (const auto& node : nodes) {
    if constexpr (requires { node.first; }) {
      if (still_configured(state, node.first)) kept.insert(node);
    } else {
      if (still_configured(state, node)) kept.insert(node);
    }
  }
  return kept;
}

// The selection on the row of the same key when there still is one, else lowered onto the last row.
void reselect(AppState& state, const std::optional<std::string>& key) {
  const auto& shown = nav::flatten_nodes(state);
  state.menu.count = shown.size();
  if (key) {
    for (size_t i = 0; i < shown.size(); ++i) {
      if (row_key(state, shown[i]) == key) {
        state.menu.selected = i;
        state.menu.keep_selection_visible();
        return;
      }
    }
  }
  state.menu.clamp_selection();
  state.menu.keep_selection_visible();
}

}  // namespace

Effects handle(AppState& state, msgs::ConfigReread msg) {
  // Known even when it failed: the same broken file is not read again at every tick.
  state.config_stamp = msg.stamp;
  if (!msg.config) {
    state.config_error = msg.config.error();
    return {fx::ShowToast{std::move(msg.config).error(), state::kConfigErrorToastSeconds, state::ToastLevel::Error}};
  }
  const std::optional<std::string> selected = selected_key(state);
  state.config = std::move(msg.config).value();
  // The welcome view showed why the menu was empty; with the error gone, the menu is what the user came for.
  if (state.config_error && state.view == state::View::Welcome) state.view = state::View::Menu;
  state.config_error.reset();
  if (msg.logo_lines) state.set_logo(std::move(*msg.logo_lines));
  // Assigned even when nothing is dropped, so the rows are flattened again from the new entries.
  state.expanded = kept_nodes(state, state.expanded.get());
  state.children = kept_nodes(state, state.children.get());
  state.node_errors = kept_nodes(state, state.node_errors.get());
  reselect(state, selected);
  return {fx::ShowToast{std::string(kReloadedText), 3, state::ToastLevel::Success}};
}

}  // namespace dyx::app
