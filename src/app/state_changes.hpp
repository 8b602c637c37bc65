#pragma once
// Small state changes that several message handlers share.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "model/child_list.hpp"
#include "model/menu_item.hpp"
#include "panes/plan.hpp"
#include "platform/json.hpp"
#include "state/app_state.hpp"
#include "state/effect.hpp"
#include "state/load_msg.hpp"

namespace dyx::app {

// A children list written as one pretty JSON array.
std::string pretty_list(const model::ChildList& list);

// "Running: " and the title in the status row, and the command streamed.
void start_streaming(state::AppState& state, state::Effects& effects, std::string command, std::string title);

// A node's load error is shown under it until the node loads again or is collapsed.
void set_node_error(state::AppState& state, const std::string& key, std::string_view error);
void clear_node_error(state::AppState& state, const std::string& key);

// The first line of an error, as an error toast: a failure after a key press shows where the user looks.
state::effects::ShowToast error_toast(std::string_view error);

// Marks the node as loading and expanded, and asks for its children.
void request_value_load(state::AppState& state, state::Effects& effects, std::string key, Json value);

// The output view's text and error, replaced together; the change is counted in output_serial.
void set_answer(state::AppState& state, std::optional<std::string> text, std::optional<std::string> error);

// The output view, from the top, with the error and no text.
void show_error(state::AppState& state, std::string error);

// The output view, from the top, with a new text and no error.
void show_output(state::AppState& state, std::string text);

// The panes change at the user's request: answers still on their way for the old ones will be dropped.
void renew_panes(state::AppState& state);

// Puts the plan's widget (or its error) into pane B and gives its effects, which run also for pane A, or
// without a panel: their commands and supervision run though nothing is shown.
state::Effects place_plan(state::AppState& state, bool pane_b, panes::Plan plan);

// Pane B's title: its entry's, or the default one.
std::string pane_b_title(const state::AppState& state);

// Pane B shows "Loading…" under its title while the load runs.
state::Effects load_pane_b(state::AppState& state, state::Effect load);

// Pane A takes the text; pane B takes it and shows it in a fresh viewer titled `viewer_title` as the panel's
// content. Nothing without a panel.
void show_in_pane(state::AppState& state, bool pane_b, std::string text, std::string viewer_title);

// Calls on_list(children), on_value(value) or on_error(text), whichever the worker produced. Choices come only
// for option fields, which take them before this.
template <class OnList, class OnValue, class OnError>
auto match_result(state::LoadResult result, OnList on_list, OnValue on_value, OnError on_error) {
  if (auto* error = std::get_if<state::LoadError>(&result)) return on_error(std::move(error->text));
  if (std::holds_alternative<state::LoadChoices>(result)) return on_error("Unexpected option list");
  auto& outcome = std::get<state::LoadOutcome>(result);
  if (auto* value = std::get_if<state::LoadValue>(&outcome)) return on_value(std::move(value->value));
  return on_list(std::move(std::get<state::LoadChildren>(outcome).children));
}

}  // namespace dyx::app
