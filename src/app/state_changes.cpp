/*
 * Holds state edits that several handlers share: node error bookkeeping, the output view's text
 * and error with their change counter, the status row of a streamed command, and placing plans
 * into pane B. Within these helpers, pane B's content widget is set only in place_plan, so its
 * error, the waiting flag and focus change together with the widget.
 */
#include "app/state_changes.hpp"

#include <utility>

#include "panes/new_panel.hpp"
#include "panes/widget_plans.hpp"
#include "platform/line_text.hpp"
#include "platform/pretty_json_text.hpp"

namespace dyx::app {

std::string pretty_list(const model::ChildList& list) {
  // The list's text is JSON the list was read from; it cannot fail.
  Result<std::string> pretty = pretty_json_text(list.json());
  // On failure the error message itself becomes the text, so the caller always has something to
  // show.
  return pretty ? std::move(*pretty) : std::move(pretty.error());
}

void start_streaming(state::AppState& state, state::Effects& effects, std::string command, std::string title) {
  state.status = "Running: " + title;
  state.progress_percent.reset();
  // The pre-increment numbers each stream: with streams_started at 0, the first stream gets 1.
  effects.push_back(state::effects::RunStreaming{std::move(command), ++state.streams_started, title});
}

namespace {

std::string first_line(std::string_view text) {
  const auto lines = platform::first_lines(text, 1);
  // When first_lines gives nothing, the result is the empty string.
  return lines.empty() ? std::string() : std::string(lines.front());
}

}  // namespace

void set_node_error(state::AppState& state, const std::string& key, std::string_view error) {
  // The short first line goes under the node; the full text is kept apart under the same key.
  state.node_errors[key] = first_line(error);
  state.node_error_texts[key] = std::string(error);
}

void clear_node_error(state::AppState& state, const std::string& key) {
  // Erasing renews the version even when nothing goes, and the navigation is flattened again.
  if (state.node_errors.contains(key)) state.node_errors.erase(key);
  state.node_error_texts.erase(key);
}

state::effects::ShowToast error_toast(std::string_view error) {
  return {first_line(error), 3, state::ToastLevel::Error};
}

void request_value_load(state::AppState& state, state::Effects& effects, std::string key, Json value) {
  // A fresh load drops the node's previous error before marking it loading, so the old message
  // does not stay under it.
  clear_node_error(state, key);
  state.loading.insert(key);
  state.expanded.insert(key);
  effects.push_back(state::effects::LoadForValue{std::move(key), std::move(value)});
}

void set_answer(state::AppState& state, std::optional<std::string> text, std::optional<std::string> error) {
  if (text) {
    state.output_text.emplace(std::move(*text));
  } else {
    state.output_text.reset();
  }
  state.error_text = std::move(error);
  // output_serial grows on every call, even when text and error are unchanged, so anything keyed
  // on it sees each answer as new.
  ++state.output_serial;
}

void show_error(state::AppState& state, std::string error) {
  set_answer(state, std::nullopt, std::move(error));
  // The scroll goes back to the top so a new answer is read from its first line, not where the
  // previous one was left.
  state.output.scroll.offset = 0;
  state.view = state::View::Json;
}

void show_output(state::AppState& state, std::string text) {
  set_answer(state, std::move(text), std::nullopt);
  state.output.scroll.offset = 0;
  state.view = state::View::Json;
}

void renew_panes(state::AppState& state) {
  ++state.pane_serial;
  // Resetting pane_chain gives the new panes their own chain of loads; the serial bump makes
  // current_record drop the old record on its next use.
  state.pane_chain = 0;
}

state::Effects place_plan(state::AppState& state, bool pane_b, panes::Plan plan) {
  if (pane_b && state.panel) {
    // An error of an earlier load, shown over the old content, goes with it.
    if (plan.widget) state.panel->b.error.reset();
    if (plan.error) state.panel->b.set_error(std::move(*plan.error));
    if (plan.widget) {
      state.panel->content = std::move(plan.widget);
      // content_waits follows the new widget, so a later error knows whether a placeholder is
      // still waiting under it.
      state.panel->content_waits = plan.waits;
    }
    if (plan.takes_focus) state.pane_focus = true;
  }
  return std::move(plan.effects);
}

std::string pane_b_title(const state::AppState& state) { return state.pane_b_title.value_or(panes::kPaneBTitle); }

state::Effects load_pane_b(state::AppState& state, state::Effect load) {
  return place_plan(state, true, panes::loading_plan(pane_b_title(state), std::move(load)));
}

void show_in_pane(state::AppState& state, bool pane_b, std::string text, std::string viewer_title) {
  if (!state.panel) return;
  if (!pane_b) {
    state.panel->a.set_text(std::move(text));
    return;
  }
  // The text is copied into pane B's own record before being moved into the viewer plan.
  state.panel->b.set_text(text);
  (void)place_plan(state, true, panes::viewer_plan(std::move(viewer_title), std::move(text)));
}

}  // namespace dyx::app
