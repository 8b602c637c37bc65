// Answers of pane commands and pane files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/apply_pane_document.hpp"
#include "app/shown_documents.hpp"
#include "app/state_changes.hpp"
#include "panes/registry.hpp"
#include "panes/widget_plans.hpp"

namespace dyx::app {
namespace {

constexpr uint8_t kMaxPaneChain = 8;
constexpr const char* kPaneChainError = "Pane answers asked for more than 8 loads in a row";

// Pane answers show in a viewer titled with the entry's pane_b_title, or "Pane B".
void show_text(state::AppState& state, bool pane_b, std::string text) {
  show_in_pane(state, pane_b, std::move(text), pane_b_title(state));
}

// The pane shows the error; a placeholder under it stops saying "Loading…", other content stays.
void show_error(state::AppState& state, bool pane_b, std::string error) {
  if (!state.panel) return;
  if (!pane_b) {
    state.panel->a.set_error(std::move(error));
    return;
  }
  if (state.panel->content_waits) (void)place_plan(state, true, panes::viewer_plan(pane_b_title(state), ""));
  state.panel->b.set_error(std::move(error));
}

}  // namespace

void show_pane_value(state::AppState& state, state::Effects& effects, bool pane_b, Json value) {
  if (auto load = panes::widget_load(pane_b, value)) {
    if (state.pane_chain >= kMaxPaneChain) {
      show_error(state, pane_b, kPaneChainError);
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

state::Effects handle(state::AppState& state, state::msgs::PaneCmdLoaded msg) {
  if (msg.pane_serial != state.pane_serial) return {};
  const bool pane_b = msg.pane_b;
  // A nested panel is not replaced by an answer for the outer pane B.
  if (pane_b && state::offer(state.pane_widget(), state::widget_msgs::PaneAnswer{})) return {};
  if (pane_b) note_pane_b_answer(state, msg.file);
  state::Effects effects;
  match_result(
      std::move(msg.result), [&](model::ChildList list) { show_text(state, pane_b, pretty_list(list)); },
      [&](Json value) { show_pane_value(state, effects, pane_b, std::move(value)); },
      [&](std::string error) {
        if (!state.panel) return;
        // The pane draws the error above its content, and the status line tells it too.
        effects.push_back(error_toast(error));
        show_error(state, pane_b, std::move(error));
      });
  return effects;
}

state::Effects handle(state::AppState& state, state::msgs::SubPaneLoaded msg) {
  if (msg.pane_serial != state.pane_serial) return {};
  // Only a nested panel takes it, into one of its own panes.
  state::widget_msgs::SubpaneLoaded loaded{msg.pane_b, {}, false};
  match_result(
      std::move(msg.result), [&](model::ChildList list) { loaded.text = pretty_list(list); },
      [&](Json value) { loaded.text = pretty_json(value); },
      [&](std::string error) {
        loaded.text = std::move(error);
        loaded.failed = true;
      });
  if (state::offer(state.pane_widget(), std::move(loaded))) note_sub_pane(state, msg.pane_b, msg.file);
  return {};
}

state::Effects handle(state::AppState& state, state::effects::ClearPane msg) {
  if (!state.panel) return {};
  if (!msg.pane_b) {
    state.panel->a = {};
    return {};
  }
  state.panel->b = {};
  return place_plan(state, true, panes::viewer_plan(pane_b_title(state), ""));
}

}  // namespace dyx::app
