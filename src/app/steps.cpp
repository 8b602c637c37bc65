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
  state.output_scroll = 0;
  state.view = state::View::Json;
}

}  // namespace dyx::app
