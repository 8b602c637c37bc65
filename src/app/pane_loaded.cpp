// Answers of pane commands and pane files.
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/steps.hpp"
#include "widgets/default_panel.hpp"

namespace dyx::app {
namespace {

// Pane A takes the text; pane B takes it and shows it in a fresh viewer as the panel's content.
void show_in_pane(state::AppState& state, bool pane_b, std::string text) {
  if (!state.panel) return;
  if (!pane_b) {
    state.panel->a.set_text(std::move(text));
    return;
  }
  state.panel->b.set_text(text);
  state.panel->content = widgets::pane_b_viewer(state, std::move(text));
}

}  // namespace

// Widget specs and pane definition documents in answers are recognised here, before the text is shown, once the
// widget registry and pane definitions exist.
state::Effects handle(state::AppState& state, state::msgs::PaneCmdLoaded msg) {
  const bool pane_b = msg.pane_b;
  match_result(
      std::move(msg.result), [&](std::vector<Json> list) { show_in_pane(state, pane_b, pretty_list(std::move(list))); },
      [&](Json value) { show_in_pane(state, pane_b, pretty_json(value)); },
      [&](std::string error) {
        // The content widget stays; only the pane's data shows the error.
        if (state.panel) (pane_b ? state.panel->b : state.panel->a).set_error(std::move(error));
      });
  return {};
}

}  // namespace dyx::app
