#include "ui/delivery.hpp"

#include <algorithm>
#include <deque>
#include <iterator>

#include "ui/effect_runner.hpp"

namespace dyx::ui {
namespace {

using state::LoadTarget;
namespace msgs = state::msgs;

// Text of a JSON string, for the requests that hand one back; empty for anything else.
std::string text_of(Json value) {
  auto* text = value.get_ptr<std::string*>();
  return text ? std::move(*text) : std::string();
}

std::string member_text(Json& value, std::string_view key) {
  Json* member = json_member(value, key);
  return member ? text_of(std::move(*member)) : std::string();
}

state::AppMsg message_for(state::LoadMsg load) {
  const uint64_t serial = load.pane_serial;
  switch (load.target) {
    case LoadTarget::MenuChildren:
      return msgs::MenuChildrenLoaded{std::move(load.result), std::move(load.key), load.requested_at};
    case LoadTarget::ValueChildren:
      return msgs::ValueChildrenLoaded{std::move(load.result), std::move(load.key), load.requested_at};
    // A pane file's request is its path.
    case LoadTarget::PaneACmd:
    case LoadTarget::PaneBCmd:
      return msgs::PaneCmdLoaded{load.target == LoadTarget::PaneBCmd, std::move(load.result), serial,
                                 text_of(std::move(load.request))};
    case LoadTarget::SubPaneA:
    case LoadTarget::SubPaneB:
      return msgs::SubPaneLoaded{load.target == LoadTarget::SubPaneB, std::move(load.result), serial,
                                 text_of(std::move(load.request))};
    case LoadTarget::Submit: return msgs::SubmitFinished{true, std::move(load.result)};
    case LoadTarget::Options: return msgs::OptionsLoaded{std::move(load.result), std::move(load.key)};
    case LoadTarget::PaneChildren: return msgs::PaneChildrenLoaded{std::move(load.result), serial};
    case LoadTarget::Markdown:
      return msgs::MarkdownLoaded{member_text(load.request, "title"), std::move(load.result), serial,
                                  member_text(load.request, "file")};
    case LoadTarget::FormSchema:
      return msgs::FormSchemaLoaded{std::move(load.request), std::move(load.result), serial};
  }
  return msgs::OptionsLoaded{std::move(load.result), std::move(load.key)};
}

}  // namespace

void deliver_load_results(state::AppState& app, Runtime& runtime, bool finish_submits) {
  if (!runtime.load_rx) return;
  // Collected first: results of workers started while handling these arrive in the next turn.
  for (state::LoadMsg& load : runtime.load_rx->drain()) {
    const bool is_submit = load.target == LoadTarget::Submit;
    run_update(app, runtime, message_for(std::move(load)));
    if (is_submit && finish_submits) run_update(app, runtime, msgs::SubmitEnded{});
  }
  if (!runtime.message_rx) return;
  for (state::AppMsg& msg : runtime.message_rx->drain()) run_update(app, runtime, std::move(msg));
}

void deliver_progress_events(state::AppState& app, Runtime& runtime,
                             const std::function<void(const state::ProgressEvent&)>& observe) {
  if (!runtime.progress_rx) return;
  std::deque<state::ProgressEvent> events = runtime.progress_rx->drain();
  // Each progress replaces the status of the one before, so of a turn's progress only the latest is handed on,
  // however many lines arrived.
  const auto latest_progress = std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return !e.done; });
  for (auto it = events.begin(); it != events.end(); ++it) {
    state::ProgressEvent& event = *it;
    if (observe) observe(event);
    if (!event.done && std::next(it) != latest_progress.base()) continue;
    // An older command's answer must not replace a newer one's; its progress still shows.
    if (event.done && event.stream != app.streams_started) continue;
    state::AppMsg msg = event.done ? state::AppMsg(msgs::ProgressDone{std::move(event.answer), std::move(event.error)})
                                   : state::AppMsg(msgs::Progress{std::move(event.message), event.percent});
    run_update(app, runtime, std::move(msg));
  }
}

}  // namespace dyx::ui
