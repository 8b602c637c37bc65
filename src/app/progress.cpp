// Events of a streamed command.
#include <utility>

#include "app/handlers.hpp"
#include "app/steps.hpp"

namespace dyx::app {

state::Effects handle(state::AppState& state, state::msgs::Progress msg) {
  state.status = std::move(msg.message);
  state.progress_percent = msg.percent;
  return {};
}

state::Effects handle(state::AppState& state, state::msgs::ProgressDone msg) {
  state.status.reset();
  state.progress_percent.reset();
  if (msg.error) {
    // Data that came with the error is dropped.
    set_answer(state, std::nullopt, std::move(msg.error));
    state.output.scroll.offset = 0;
    state.view = state::View::Json;
  } else if (msg.answer) {
    show_output(state, std::move(*msg.answer));
  }
  return {};
}

}  // namespace dyx::app
