// The status line, toasts and the form while the effect runner starts what was asked.
#include <utility>

#include "app/handlers.hpp"
#include "app/shown_documents.hpp"
#include "platform/saturating.hpp"

namespace dyx::app {

namespace msgs = state::msgs;
using state::AppState;
using state::Effects;

// Each tick advances the counter that toast deadlines are measured in, expires a due toast and,
// with reloading on, asks to look at the configuration file and at each document on screen.
Effects handle(AppState& state, msgs::Tick msg) {
  ++state.tick;
  state.now = msg.now;
  state::offer(state.pane_widget(), state::widget_msgs::Tick{msg.now});
  // A toast whose deadline is the maximum tick, like the discard question, never expires here.
  if (state.toast_text && state.tick >= state.toast_until) state.toast_text.reset();
  if (!state.config_reload) return {};
  Effects looks{state::effects::LookAtConfig{state.config_path, state.config_stamp}};
  for (state::ShownDocument& document : documents_on_screen(state)) {
    looks.push_back(state::effects::LookAtDocument{std::move(document)});
  }
  return looks;
}

Effects handle(AppState& state, state::effects::ShowToast toast) {
  state.toast_text = std::move(toast.text);
  // Five ticks a second.
  state.toast_until = sat::add<uint64_t>(state.tick, sat::mul<uint64_t>(5, toast.seconds));
  state.toast_level = toast.level;
  return {};
}

Effects handle(AppState& state, msgs::SubmitStarted) {
  state.status = "Submitting...";
  state.progress_percent.reset();
  state.submitting = true;
  state::offer(state.pane_widget(), state::widget_msgs::SubmitStarted{});
  return {};
}

Effects handle(AppState& state, msgs::SubmitEnded) {
  state.submitting = false;
  state.status.reset();
  state.progress_percent.reset();
  state::offer(state.pane_widget(), state::widget_msgs::SubmitEnded{});
  return {};
}

Effects handle(AppState& state, msgs::OptionsRequested msg) {
  state.status = "Refreshing options: " + msg.field;
  state.progress_percent.reset();
  return {};
}

}  // namespace dyx::app
