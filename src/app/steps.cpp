/*
 * Shared state edits for loads and menu items: pretty text of a list of values, the status row of
 * a streamed command, value loads, output answers, and the widgets a menu item asks for.
 * watchdog_for fills each supervision setting from the item, with a default wherever the item
 * leaves it absent.
 */
#include "app/steps.hpp"

#include <utility>

#include "widgets/json_viewer.hpp"
#include "widgets/watchdog.hpp"

namespace dyx::app {

// The values are wrapped as one JSON array before printing.
std::string pretty_list(std::vector<Json> list) { return pretty_json(Json(std::move(list))); }

void start_streaming(state::AppState& state, state::Effects& effects, std::string command, std::string title) {
  state.status = "Running: " + title;
  state.progress_percent.reset();
  effects.push_back(state::effects::RunStreaming{std::move(command), std::move(title)});
}

void request_value_load(state::AppState& state, state::Effects& effects, std::string key, Json value) {
  // The key is marked loading and expanded before the load effect is queued, so the state already
  // shows it that way when the effect runs.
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
  ++state.output_serial;
}

void show_output(state::AppState& state, std::string text) {
  set_answer(state, std::move(text), std::nullopt);
  state.output.scroll.offset = 0;
  state.view = state::View::Json;
}

std::unique_ptr<state::Widget> watchdog_for(const model::MenuItem& item) {
  widgets::WatchdogConfig config;
  config.sequential = item.sequential.value_or(false);
  config.auto_restart = item.auto_restart.value_or(false);
  config.stop_on_failure = item.stop_on_failure.value_or(false);
  config.max_retries = item.max_retries.value_or(0);
  // Defaults when absent: no retries, a 1000 ms delay, and only exit code 0 allowed.
  config.restart_delay_ms = item.restart_delay_ms.value_or(1000);
  config.allowed_exit_codes = item.allowed_exit_codes.value_or(std::vector<int32_t>{0});
  config.on_panic_exit_cmd = item.on_panic_exit_cmd;
  // An item without commands still creates a watchdog, with an empty command list.
  return widgets::WatchdogWidget::create(item.commands.value_or(std::vector<std::string>{}), std::move(config));
}

std::string markdown_title(const model::MenuItem& item) { return item.pane_b_title.value_or("Pane B — Markdown"); }

void show_in_pane(state::AppState& state, bool pane_b, std::string text, std::string viewer_title) {
  if (!state.panel) return;
  if (!pane_b) {
    state.panel->a.set_text(std::move(text));
    return;
  }
  state.panel->b.set_text(text);
  // Pane B's content is replaced directly by a new viewer; its error and focus are left as they
  // were.
  state.panel->content = widgets::JsonViewerWidget::from_text(std::move(viewer_title), std::move(text));
}

}  // namespace dyx::app
