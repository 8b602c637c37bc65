/*
 * Builds the pane plans that entries, specs and documents share: placeholders for pending loads,
 * viewers, Markdown, watchdog and nested-panel widgets, each with the effects that fill it.
 * Watchdogs are matched through the Supervisions map, keyed by supervision_key and holding weak
 * references, so a running supervision is reused and expired entries are pruned. Pane A plans
 * leave out what only pane B shows but keep commands and supervision.
 */
#include "panes/widget_plans.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "panes/watchdog_settings.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/loading.hpp"
#include "widgets/markdown.hpp"
#include "widgets/panel.hpp"
#include "widgets/watchdog.hpp"

namespace dyx::panes {
namespace {

namespace fx = state::effects;

// The sub-pane waits for the load of its source, if it has one.
void load_sub_pane(const SubPaneSource& source, bool sub_b, state::PaneData& pane, state::Effects& effects) {
  // A command wins over a file when a source has both.
  if (source.cmd) {
    effects.push_back(fx::LoadPaneCmd{*source.cmd, sub_b, true});
  } else if (source.yaml) {
    effects.push_back(fx::LoadPaneYaml{*source.yaml, sub_b, true});
  } else {
    return;
  }
  // Only a sub-pane with a load is marked loading; one without a source stays empty.
  pane.loading = true;
}

std::shared_ptr<state::Supervision> running_watchdog(const state::Supervisions& supervisions,
                                                     const std::string& key) {
  const auto found = supervisions.find(key);
  if (found == supervisions.end()) return nullptr;
  auto supervision = found->second.lock();
  // A supervision that has been destroyed or is no longer running counts as absent, so a new
  // watchdog starts.
  return supervision && supervision->running() ? supervision : nullptr;
}

}  // namespace

Plan placeholder_plan(std::string title) {
  Plan plan;
  plan.widget = widgets::LoadingWidget::titled(std::move(title));
  // waits lets a failed load replace this placeholder.
  plan.waits = true;
  return plan;
}

Plan loading_plan(std::string title, state::Effect load) {
  Plan plan = placeholder_plan(std::move(title));
  plan.effects.push_back(std::move(load));
  return plan;
}

Plan viewer_plan(std::string title, std::string text) {
  Plan plan;
  plan.widget = widgets::JsonViewerWidget::from_text(std::move(title), std::move(text));
  return plan;
}

Plan markdown_file_plan(std::string title, std::string path, bool pane_b) {
  // title is copied, not moved, because both the placeholder and the ReadMarkdown effect take it.
  if (pane_b) return loading_plan(title, fx::ReadMarkdown{std::move(path), title});
  // Pane A reads no document: it shows the placeholder and stays so.
  Plan plan;
  // Unlike placeholder_plan, waits stays false because no load will answer.
  plan.widget = widgets::LoadingWidget::titled(std::move(title));
  return plan;
}

Plan markdown_text_plan(std::string title, std::string_view text, bool pane_b, const state::TextView* shown) {
  auto widget = widgets::MarkdownWidget::from_text(std::move(title), text);
  // The place of `shown` is applied before the startup effects are taken.
  if (shown) widget->keep_place(*shown);
  Plan plan;
  // Pane A gets no startup effects, so no worker colours its code.
  if (pane_b) plan.effects = widget->startup();
  plan.widget = std::move(widget);
  return plan;
}

Plan unreadable_markdown_plan(std::string title, const std::string& path) {
  Plan plan;
  plan.widget = widgets::MarkdownWidget::unreadable(std::move(title), path);
  return plan;
}

Plan watchdog_plan(std::vector<std::string> commands, state::WatchdogConfig config,
                   state::Supervisions& supervisions) {
  // The key is computed before the commands and config are moved into the widget.
  std::string key = supervision_key(commands, config);
  Plan plan;
  // A running match is only shown, with no effects, so its commands do not start twice.
  if (auto running = running_watchdog(supervisions, key)) {
    plan.widget = widgets::WatchdogWidget::showing(std::move(running));
    return plan;
  }
  // Expired entries are pruned only on this start path, which keeps dead supervisions from piling
  // up in the map.
  std::erase_if(supervisions, [](const auto& entry) { return entry.second.expired(); });
  auto widget = widgets::WatchdogWidget::create(std::move(commands), std::move(config));
  // The map holds a weak reference to the new widget's supervision and does not keep it alive.
  supervisions[std::move(key)] = widget->supervision();
  plan.effects = widget->startup();
  plan.widget = std::move(widget);
  return plan;
}

Plan nested_panel_plan(model::PanelLayout layout, model::PanelRatio ratio, SubPaneSource a, SubPaneSource b,
                       bool pane_b) {
  Plan plan;
  if (!pane_b) {
    // Pane A runs the sub-panes' commands only for their side effects; yaml sources are not read.
    for (const SubPaneSource* source : {&a, &b}) {
      if (source->cmd) plan.effects.push_back(fx::RunCommand{*source->cmd});
    }
    return plan;
  }
  state::PanelState nested;
  nested.layout = layout;
  nested.ratio = ratio;
  load_sub_pane(a, false, nested.a, plan.effects);
  load_sub_pane(b, true, nested.b, plan.effects);
  plan.widget = widgets::PanelWidget::from_panel_state(std::move(nested));
  return plan;
}

}  // namespace dyx::panes
