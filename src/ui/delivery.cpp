/*
 * Moves finished loads, queued messages and streamed progress from the runtime's channels into
 * update. Each item becomes an AppMsg and goes through run_update, so the effects it asks for run
 * at once. A load is turned into the message type of its target. An answer meant for the panes
 * carries the pane serial of its request, which the debug log compares with the current one.
 * Progress is thinned to the latest status of each turn, while a final answer is dropped only when
 * a newer stream has started.
 */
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
  // get_ptr gives null when the value is not a string, so a null request or an object yields an
  // empty text.
  auto* text = value.get_ptr<std::string*>();
  return text ? std::move(*text) : std::string();
}

std::string member_text(Json& value, std::string_view key) {
  // A member that is absent gives an empty text. Otherwise the member's string is moved out of
  // `value`.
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
      // A YAML pane load sends its path as the request. A command load from for_pane sends null,
      // which becomes an empty text here.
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
      // ReadMarkdown builds the request as an object with title and file. Each of them comes back
      // as text, and one that is missing is empty.
      return msgs::MarkdownLoaded{member_text(load.request, "title"), std::move(load.result), serial,
                                  member_text(load.request, "file")};
    case LoadTarget::FormSchema:
      // The form document travelled as the request and is handed back whole.
      return msgs::FormSchemaLoaded{std::move(load.request), std::move(load.result), serial};
  }
  // Every listed target returns above, so this is reached only for a value outside the
  // enumerators.
  return msgs::OptionsLoaded{std::move(load.result), std::move(load.key)};
}

// These are the targets whose answers belong to the panes of their time, so for them a serial
// mismatch means the answer is stale.
bool for_panes(LoadTarget target) {
  switch (target) {
    case LoadTarget::MenuChildren:
    case LoadTarget::ValueChildren:
    case LoadTarget::Submit:
    case LoadTarget::Options: return false;
    case LoadTarget::PaneACmd:
    case LoadTarget::PaneBCmd:
    case LoadTarget::SubPaneA:
    case LoadTarget::SubPaneB:
    case LoadTarget::PaneChildren:
    case LoadTarget::Markdown:
    case LoadTarget::FormSchema: return true;
  }
  return false;
}

std::string error_kind_name(state::LoadError::Kind kind) {
  switch (kind) {
    case state::LoadError::Kind::Command: return "command";
    case state::LoadError::Kind::File: return "file";
    case state::LoadError::Kind::Worker: return "worker";
  }
  return "load";
}

// What the debug log hears of an answer: its error, and whether it comes too late to be shown.
void note_answer(const state::AppState& app, const Runtime& runtime, const state::LoadMsg& load) {
  // Nothing is formatted unless debug logging is on.
  if (!runtime.debug) return;
  if (const auto* error = std::get_if<state::LoadError>(&load.result)) {
    // The key and the path are added only when they are set. For example, kind File with key k,
    // path p.yaml and text "missing" gives "file error for k (p.yaml): missing".
    const std::string key = load.key.empty() ? "" : " for " + load.key;
    const std::string file = error->path.empty() ? "" : " (" + error->path + ")";
    runtime.note(error_kind_name(error->kind) + " error" + key + file + ": " + error->text);
  }
  // This only records the mismatch: the caller still hands the answer to update.
  if (for_panes(load.target) && load.pane_serial != app.pane_serial) {
    runtime.note("dropped a stale answer for " + load.key + ": its panes were replaced");
  }
}

}  // namespace

void deliver_load_results(state::AppState& app, Runtime& runtime, bool finish_submits) {
  // Without a load channel the function returns here, so the message channel below is not drained
  // in that turn either.
  if (!runtime.load_rx) return;
  // Collected first: results of workers started while handling these arrive in the next turn.
  for (state::LoadMsg& load : runtime.load_rx->drain()) {
    // Read before `load` is moved into message_for.
    const bool is_submit = load.target == LoadTarget::Submit;
    // Logged before the move below, because the note reads the result, key and path that
    // message_for takes out of `load`.
    note_answer(app, runtime, load);
    run_update(app, runtime, message_for(std::move(load)));
    // SubmitEnded follows the answer's own message, so update has the result before the submit is
    // closed.
    if (is_submit && finish_submits) run_update(app, runtime, msgs::SubmitEnded{});
  }
  if (!runtime.message_rx) return;
  // Other workers' messages, such as a configuration or a document read again, go to update
  // unchanged.
  for (state::AppMsg& msg : runtime.message_rx->drain()) {
    if (const auto* reread = std::get_if<msgs::ConfigReread>(&msg)) {
      // Reports the number of top-level entries of a usable reread, or the reason it was refused.
      runtime.note(reread->config ? "configuration read again: " + std::to_string(reread->config->menu.size()) +
                                        " top-level entries"
                                  : "configuration read again, not usable: " + reread->config.error());
    }
    run_update(app, runtime, std::move(msg));
  }
}

void refresh_command_log(state::AppState& app, Runtime& runtime) {
  // Acts only while the command log view is open with a snapshot and a command record exists.
  if (app.view != state::View::CommandLog || !app.command_log || !runtime.commands) return;
  // The snapshot's stored change counter equals the log's counter, so there is nothing new to
  // show.
  if (runtime.commands->changes() == app.command_log->changes) return;
  // This uses the same effect that took the first snapshot, which stores the counter again.
  run_effects(app, runtime, {state::effects::ShowCommandLog{}});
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
    // observe sees every event, including the ones skipped below.
    if (observe) observe(event);
    // std::next(it) equals latest_progress.base() exactly at the latest non-final event. For P1,
    // P2, D, P3 only P3 passes among the progress events, and D always passes. With no progress
    // events base() is begin(), but then every event is final and this test does not apply.
    if (!event.done && std::next(it) != latest_progress.base()) continue;
    // The error is logged before the stream check, so it is noted even for a stale answer.
    if (event.done && event.error) runtime.note("worker error for a streamed command: " + *event.error);
    // An older command's answer must not replace a newer one's; its progress still shows.
    if (event.done && event.stream != app.streams_started) {
      runtime.note("dropped a stale answer of streamed command " + std::to_string(event.stream) +
                   ": a newer one was started");
      continue;
    }
    // The answer and the message can be moved out here because observe has already seen the event.
    state::AppMsg msg = event.done ? state::AppMsg(msgs::ProgressDone{std::move(event.answer), std::move(event.error)})
                                   : state::AppMsg(msgs::Progress{std::move(event.message), event.percent});
    run_update(app, runtime, std::move(msg));
  }
}

}  // namespace dyx::ui
