#include "ui/effect_runner.hpp"

#include "platform/saturating.hpp"
#include "services/loader.hpp"
#include "services/options.hpp"
#include "services/streaming.hpp"
#include "widgets/default_panel.hpp"

namespace dyx::ui {
namespace {

using state::LoadTarget;
namespace fx = state::effects;

LoadTarget pane_target(bool pane_b) { return pane_b ? LoadTarget::PaneBCmd : LoadTarget::PaneACmd; }

class EffectRunner {
 public:
  explicit EffectRunner(state::AppState& app) : app_(app) {}

  void operator()(fx::LoadForMenu& e) {
    if (!app_.load_tx) return;
    services::spawn_load_for_menu(std::move(e.item), std::move(e.key), app_.output_serial, *app_.load_tx);
  }
  void operator()(fx::LoadForValue& e) {
    if (!app_.load_tx) return;
    services::spawn_load_for_value(std::move(e.value), std::move(e.key), app_.output_serial, *app_.load_tx);
  }
  void operator()(fx::RunStreaming& e) {
    app_.status = "Running: " + e.title;
    app_.progress_percent.reset();
    ++app_.streams_started;
    if (app_.progress_tx) {
      services::spawn_streaming_cmd(std::move(e.command), app_.streams_started, *app_.progress_tx);
    }
  }
  void operator()(fx::LoadPaneCmd& e) {
    if (app_.load_tx) services::spawn_load_panel_cmd(std::move(e.command), pane_target(e.pane_b), *app_.load_tx);
  }
  void operator()(fx::LoadPaneYaml& e) {
    if (app_.load_tx) services::spawn_load_panel_yaml(std::move(e.path), pane_target(e.pane_b), *app_.load_tx);
  }
  void operator()(fx::SubmitForm& e) {
    if (!app_.load_tx) return;
    app_.status = "Submitting...";
    app_.progress_percent.reset();
    app_.submitting = true;
    state::offer(app_.pane_widget(), state::widget_msgs::SubmitStarted{});
    const LoadTarget target = e.to_submit ? LoadTarget::Submit : LoadTarget::PaneACmd;
    services::spawn_submit_form(std::move(e.cmdline), target, *app_.load_tx);
  }
  void operator()(fx::ClearPane& e) {
    if (!app_.panel) return;
    if (!e.pane_b) {
      app_.panel->a = {};
      return;
    }
    app_.panel->b = {};
    app_.panel->content = widgets::pane_b_viewer(app_, "");
  }
  void operator()(fx::LoadOptions& e) {
    if (!app_.load_tx) return;
    std::string key = "form:opt:" + e.field;
    app_.status = "Refreshing options: " + e.field;
    app_.progress_percent.reset();
    services::spawn_load_options_cmd(std::move(e.command), std::move(e.unwrap), std::move(key), e.refresh,
                                     *app_.load_tx);
  }
  void operator()(fx::ShowToast& e) {
    app_.toast_text = std::move(e.text);
    app_.toast_until = sat::add<uint64_t>(app_.tick, sat::mul<uint64_t>(5, e.seconds));
    app_.toast_level = e.level;
  }

 private:
  state::AppState& app_;
};

}  // namespace

void run_effects(state::AppState& app, state::Effects effects) {
  EffectRunner runner(app);
  for (state::Effect& effect : effects) std::visit(runner, effect);
}

}  // namespace dyx::ui
