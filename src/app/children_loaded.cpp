// Children lists arriving for navigation nodes.
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/state_changes.hpp"
#include "nav/keys.hpp"
#include "nav/node.hpp"

namespace dyx::app {
namespace {

using state::AppState;
using state::Effects;

// Autoload children that load by themselves are requested once, unless already loading or loaded.
void cascade(AppState& state, Effects& effects, const std::string& key) {
  const model::ChildList& list = state.children.at(key);
  for (size_t i = 0; i < list.size(); ++i) {
    if (!nav::auto_expand_value(list.kind(i))) continue;
    std::string child = nav::child_key(key, list.id(i), i);
    if (state.loading.contains(child) || state.children.contains(child)) continue;
    request_value_load(state, effects, std::move(child), list.value(i));
  }
}

// Only the lists of top-level items cascade, so loads reach exactly one level further by themselves.
Effects children_loaded(AppState& state, state::LoadResult result, std::string key, uint64_t requested_at,
                        bool cascades) {
  Effects effects;
  state.loading.erase(key);
  clear_node_error(state, key);
  match_result(
      std::move(result),
      [&](model::ChildList list) {
        state.children[key] = std::move(list);
        // A list that loaded in the background must not wipe an answer the user opened meanwhile.
        if (state.output_serial == requested_at) set_answer(state, std::nullopt, std::nullopt);
        // Also when the user collapsed the node while it loaded.
        state.expanded.insert(key);
        if (cascades) cascade(state, effects, key);
      },
      [&](Json value) { set_answer(state, pretty_json(value), std::nullopt); },
      [&](std::string error) {
        // The output view is not where the user looks: the error also goes under the node and to the status line.
        set_node_error(state, key, error);
        effects.push_back(error_toast(error));
        set_answer(state, std::nullopt, std::move(error));
      });
  return effects;
}

}  // namespace

Effects handle(AppState& state, state::msgs::MenuChildrenLoaded msg) {
  return children_loaded(state, std::move(msg.result), std::move(msg.key), msg.requested_at, true);
}

Effects handle(AppState& state, state::msgs::OpenNodeError msg) {
  const auto found = state.node_error_texts.find(msg.key);
  if (found != state.node_error_texts.end()) show_error(state, found->second);
  return {};
}

Effects handle(AppState& state, state::msgs::ValueChildrenLoaded msg) {
  return children_loaded(state, std::move(msg.result), std::move(msg.key), msg.requested_at, false);
}

}  // namespace dyx::app
