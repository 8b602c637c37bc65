// Answers of pane commands and pane files.
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/pane_documents.hpp"
#include "app/steps.hpp"
#include "core/registry.hpp"
#include "widgets/default_panel.hpp"

namespace dyx::app {
namespace {

// Pane answers show in a viewer titled with the entry's pane_b_title, or "Pane B".
void show_text(state::AppState& state, bool pane_b, std::string text) {
  show_in_pane(state, pane_b, std::move(text), state.pane_b_title.value_or(widgets::kPaneBTitle));
}

// A widget spec asks for a further load or becomes a widget; a pane definition document sets the pane up;
// anything else is shown as JSON.
void show_value(state::AppState& state, state::Effects& effects, bool pane_b, Json value) {
  if (auto effect = core::resolve_widget_effect(pane_b, value)) {
    effects.push_back(std::move(*effect));
  } else if (!apply_pane_loaded_yaml(pane_b, value, state)) {
    show_text(state, pane_b, pretty_json(value));
  }
}

}  // namespace

state::Effects handle(state::AppState& state, state::msgs::PaneCmdLoaded msg) {
  const bool pane_b = msg.pane_b;
  // A nested panel is not replaced by an answer for the outer pane B.
  if (pane_b && state::offer(state.pane_widget(), state::widget_msgs::PaneAnswer{})) return {};
  state::Effects effects;
  match_result(
      std::move(msg.result), [&](std::vector<Json> list) { show_text(state, pane_b, pretty_list(std::move(list))); },
      [&](Json value) { show_value(state, effects, pane_b, std::move(value)); },
      [&](std::string error) {
        // The content widget stays; only the pane's data shows the error.
        if (state.panel) (pane_b ? state.panel->b : state.panel->a).set_error(std::move(error));
      });
  return effects;
}

state::Effects handle(state::AppState& state, state::msgs::PaneYamlLoaded msg) {
  // Only a nested panel takes it, into one of its own panes.
  state::widget_msgs::SubpaneLoaded loaded{msg.pane_b, {}, false};
  match_result(
      std::move(msg.result), [&](std::vector<Json> list) { loaded.text = pretty_list(std::move(list)); },
      [&](Json value) { loaded.text = pretty_json(value); },
      [&](std::string error) {
        loaded.text = std::move(error);
        loaded.failed = true;
      });
  state::offer(state.pane_widget(), std::move(loaded));
  return {};
}

}  // namespace dyx::app
