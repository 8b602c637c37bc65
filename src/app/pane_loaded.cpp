// Answers of pane commands and pane files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/pane_documents.hpp"
#include "app/steps.hpp"
#include "panes/registry.hpp"
#include "widgets/default_panel.hpp"
#include "widgets/panel.hpp"

namespace dyx::app {
namespace {

constexpr uint8_t kMaxPaneChain = 8;
constexpr const char* kPaneChainError = "Pane answers asked for more than 8 loads in a row";

// Pane answers show in a viewer titled with the entry's pane_b_title, or "Pane B".
void show_text(state::AppState& state, bool pane_b, std::string text) {
  show_in_pane(state, pane_b, std::move(text), state.pane_b_title.value_or(widgets::kPaneBTitle));
}

// A widget spec asks for a further load or becomes a widget; a pane definition document sets the pane up;
// anything else is shown as JSON.
void show_value(state::AppState& state, state::Effects& effects, bool pane_b, Json value) {
  if (auto load = panes::widget_load(pane_b, value)) {
    if (state.pane_chain >= kMaxPaneChain) {
      if (state.panel) (pane_b ? state.panel->b : state.panel->a).set_error(kPaneChainError);
      return;
    }
    ++state.pane_chain;
    effects.push_back(std::move(*load));
  } else if (auto placed = apply_pane_document(pane_b, value, state)) {
    effects = std::move(*placed);
  } else {
    show_text(state, pane_b, pretty_json(value));
  }
}

widgets::PanelWidget* nested_panel(state::AppState& state) {
  return state::widget_as<widgets::PanelWidget>(state.pane_widget());
}

}  // namespace

state::Effects handle(state::AppState& state, state::msgs::PaneCmdLoaded msg) {
  if (msg.pane_serial != state.pane_serial) return {};
  const bool pane_b = msg.pane_b;
  // A nested panel is not replaced by an answer for the outer pane B.
  if (pane_b && nested_panel(state)) return {};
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

state::Effects handle(state::AppState& state, state::msgs::SubPaneLoaded msg) {
  widgets::PanelWidget* panel = nested_panel(state);
  if (!panel || msg.pane_serial != state.pane_serial) return {};
  const bool pane_b = msg.pane_b;
  match_result(
      std::move(msg.result),
      [&](std::vector<Json> list) { panel->set_subpane_text(pane_b, pretty_list(std::move(list))); },
      [&](Json value) { panel->set_subpane_text(pane_b, pretty_json(value)); },
      [&](std::string error) { panel->set_subpane_error(pane_b, std::move(error)); });
  return {};
}

}  // namespace dyx::app
