/*
 * Carries out update's effects with a visitor that has one overload per effect kind. Each overload
 * starts a worker, writes to the runtime, or feeds a message back through update. Loads answer on
 * load_tx, streaming on progress_tx and rereads on message_tx, and an effect whose channel is
 * missing is dropped. Pane loads are tagged with the pane serial, and run_effects first tells
 * runtime.requests which panes are current.
 */
#include "ui/effect_runner.hpp"

#include "app/update.hpp"
#include "platform/file_stamp.hpp"
#include "platform/thread.hpp"
#include "services/loader.hpp"
#include "services/options.hpp"
#include "services/streaming.hpp"
#include "services/supervisor.hpp"
#include "ui/command_origin.hpp"
#include "ui/discovery.hpp"
#include "ui/document_reread.hpp"
#include "ui/startup.hpp"
#include "widgets/command_log.hpp"

namespace dyx::ui {
namespace {

using state::LoadResult;
using state::LoadTarget;
namespace fx = state::effects;

LoadTarget pane_target(bool pane_b, bool sub_pane) {
  // For example, a sub pane on side B gives SubPaneB, and a main pane on side A gives PaneACmd.
  if (sub_pane) return pane_b ? LoadTarget::SubPaneB : LoadTarget::SubPaneA;
  return pane_b ? LoadTarget::PaneBCmd : LoadTarget::PaneACmd;
}

class EffectRunner {
 public:
  EffectRunner(state::AppState& app, Runtime& runtime) : app_(app), runtime_(runtime) {}

  void operator()(fx::LoadForMenu& e) {
    if (!runtime_.load_tx) return;
    services::spawn_load_for_menu(std::move(e.item), std::move(e.key), app_.output_serial, *runtime_.load_tx);
  }
  void operator()(fx::LoadForValue& e) {
    if (!runtime_.load_tx) return;
    services::spawn_load_for_value(std::move(e.value), std::move(e.key), app_.output_serial, *runtime_.load_tx);
  }
  void operator()(fx::RunStreaming& e) {
    if (!runtime_.progress_tx) return;
    services::spawn_streaming_cmd(std::move(e.command), e.stream, *runtime_.progress_tx,
                                  runtime_.requests.for_stream());
  }
  void operator()(fx::LoadPaneCmd& e) {
    // No request is passed, so the answer reaches update with an empty path.
    for_pane(pane_target(e.pane_b, e.sub_pane), [command = std::move(e.command)] {
      return services::pane_answer(command);
    });
  }
  void operator()(fx::LoadPaneYaml& e) {
    watch_load({state::ShownDocument::Kind::Pane, e.path});
    // The path goes along as the request, so PaneCmdLoaded or SubPaneLoaded can name the file.
    Json file(e.path);
    for_pane(pane_target(e.pane_b, e.sub_pane), [path = std::move(e.path)] { return services::pane_file(path); },
             std::move(file));
  }
  void operator()(fx::LoadPaneChildren& e) {
    for_pane(LoadTarget::PaneChildren, [item = std::move(e.item)] { return services::menu_children(item); });
  }
  void operator()(fx::ReadMarkdown& e) {
    watch_load({state::ShownDocument::Kind::Markdown, e.path});
    // The title and the file travel with the request, for MarkdownLoaded to read back.
    Json request{{"title", std::move(e.title)}, {"file", e.path}};
    for_pane(LoadTarget::Markdown, [path = std::move(e.path)] { return services::markdown_text(path); },
             std::move(request));
  }
  void operator()(fx::LoadFormSchema& e) {
    for_pane(LoadTarget::FormSchema, [command = std::move(e.command)] { return services::pane_answer(command); },
             std::move(e.document));
  }
  void operator()(fx::RunCommand& e) { services::spawn_command(std::move(e.command)); }
  // Refused, the work is only missed: what it adds (highlighting) is not needed to read the text.
  void operator()(fx::StartWorker& e) { (void)platform::spawn_detached(std::move(e.work)); }
  void operator()(fx::Supervise& e) { services::supervise(e.supervision); }
  void operator()(fx::StopCommand& e) { services::stop_command(e.supervision, e.command); }
  void operator()(fx::RestartCommand& e) { services::restart_command(e.supervision, e.command); }
  void operator()(fx::SubmitForm& e) {
    // One submit at a time, whichever key asked for it.
    if (!runtime_.load_tx || app_.submitting) return;
    // Announced through update before the worker is spawned.
    notice(state::msgs::SubmitStarted{});
    // Without to_submit the answer is delivered as a pane A command result.
    const LoadTarget target = e.to_submit ? LoadTarget::Submit : LoadTarget::PaneACmd;
    services::spawn_submit_form(std::move(e.cmdline), std::move(e.shown), target, *runtime_.load_tx);
  }
  void operator()(fx::ClearPane& e) { notice(e); }
  void operator()(fx::LoadOptions& e) {
    if (!runtime_.load_tx) return;
    // For example, the field region gives the key form:opt:region.
    std::string key = "form:opt:" + e.field;
    notice(state::msgs::OptionsRequested{e.field});
    services::spawn_load_options_cmd(std::move(e.command), std::move(e.unwrap), std::move(key), e.refresh,
                                     app_.options_ttl, *runtime_.load_tx);
  }
  // Only stored in the runtime; nothing here writes to the terminal.
  void operator()(fx::CopyText& e) { runtime_.clipboard = std::move(e.text); }
  void operator()(fx::ShowToast& e) { notice(std::move(e)); }
  void operator()(fx::ShowCommandLog&) {
    if (!runtime_.commands) return;
    // Counted first: a change while the snapshot is taken shows in the next one.
    const uint64_t changes = runtime_.commands->changes();
    platform::CommandRecords records = runtime_.commands->newest_first();
    platform::LineText rows = widgets::command_log_rows(records);
    notice(state::msgs::CommandLogTaken{std::move(records), std::move(rows), changes});
  }
  void operator()(fx::LookAtConfig& e) {
    if (!runtime_.message_tx) return;
    // The stamp is taken before the worker reads the file and goes with the result, so what the
    // program holds is tied to a stamp no later than its read.
    const auto stamp = platform::file_stamp(e.path);
    if (!runtime_.config_watch.due(stamp, e.known)) return;
    // The worker gets its own copies of the path, stamp and sender, because it may outlive this
    // call.
    const bool started = platform::spawn_detached([path = std::move(e.path), stamp, tx = *runtime_.message_tx] {
      auto config = reread_config(path);
      std::optional<std::vector<std::string>> logo;
      // A logo is loaded only for a usable configuration.
      if (config) logo = load_logo_lines(*config);
      tx.send(state::msgs::ConfigReread{std::move(config), stamp, std::move(logo)});
    });
    // Refused, the next look tries again.
    if (started) runtime_.config_watch.reading(stamp);
  }
  void operator()(fx::LookAtDocument& e) {
    if (!runtime_.message_tx) return;
    DocumentWatch& watch = runtime_.document_watch;
    // path_of, not resolve: a look uses the path fixed at the document's last load.
    const auto stamp = platform::file_stamp(watch.path_of(e.document));
    if (!watch.due(e.document, stamp)) return;
    const bool started = platform::spawn_detached([document = e.document, tx = *runtime_.message_tx] {
      tx.send(state::msgs::DocumentReread{document, reread_document(document)});
    });
    // Refused, the next look tries again.
    if (started) watch.reading(e.document, stamp);
  }

 private:
  // What the screen shows of the work is state, which only update writes.
  void notice(state::AppMsg msg) { run_update(app_, runtime_, std::move(msg)); }

  // The document's stamp as its load starts: a change from then on is read again.
  void watch_load(const state::ShownDocument& document) {
    DocumentWatch& watch = runtime_.document_watch;
    watch.reading(document, platform::file_stamp(watch.resolve(document)));
  }

  // A worker whose answer is meant for the panes as they are now.
  void for_pane(LoadTarget target, std::function<LoadResult()> work, Json request = nullptr) {
    // Without a load channel nothing starts and no answer is awaited.
    if (!runtime_.load_tx) return;
    // The key is empty; the target and the pane serial identify the answer.
    state::LoadMsg reply{std::string(), state::LoadError{}, target};
    reply.pane_serial = app_.pane_serial;
    reply.request = std::move(request);
    // The request handle is asked for with the same serial that the reply carries.
    services::spawn_sending(*runtime_.load_tx, std::move(reply), std::move(work),
                            runtime_.requests.for_panes(app_.pane_serial));
  }

  state::AppState& app_;
  Runtime& runtime_;
};

}  // namespace

void run_effects(state::AppState& app, Runtime& runtime, state::Effects effects) {
  // Every update passes here, so panes replaced by one stop their old loads at once.
  runtime.requests.panes_are(app.pane_serial);
  EffectRunner runner(app, runtime);
  for (state::Effect& effect : effects) {
    // Scoped to one effect: the trace ends before the next effect is visited.
    const platform::CommandTraceScope trace(command_trace(runtime, effect));
    std::visit(runner, effect);
  }
}

void run_update(state::AppState& app, Runtime& runtime, state::AppMsg msg) {
  // Effects run after update returns, so each sees the state the message produced. An effect may
  // call run_update again, which nests this call.
  run_effects(app, runtime, app::update(app, std::move(msg)));
}

}  // namespace dyx::ui
