#include "app/steps.hpp"

#include <utility>

namespace dyx::app {

std::string pretty_list(std::vector<Json> list) { return pretty_json(Json(std::move(list))); }

void start_streaming(state::AppState& state, state::Effects& effects, std::string command, std::string title) {
  state.status = "Running: " + title;
  state.progress_percent.reset();
  effects.push_back(state::effects::RunStreaming{std::move(command), std::move(title)});
}

void request_value_load(state::AppState& state, state::Effects& effects, std::string key, Json value) {
  state.loading.insert(key);
  state.expanded.insert(key);
  effects.push_back(state::effects::LoadForValue{std::move(key), std::move(value)});
}

void show_output(state::AppState& state, std::string text) {
  state.error_text.reset();
  state.output_text.emplace(std::move(text));
  state.output_scroll = 0;
  state.view = state::View::Json;
}

}  // namespace dyx::app
