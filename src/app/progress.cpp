// Events of a streamed command.
#include <utility>

#include "app/handlers.hpp"
#include "app/state_changes.hpp"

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
    show_error(state, std::move(*msg.error));
  } else if (msg.answer) {
    show_output(state, std::move(*msg.answer));
  }
  return {};
}

}  // namespace dyx::app
