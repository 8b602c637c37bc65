#include "panes/widget_plans.hpp"

#include <utility>

#include "widgets/loading.hpp"
#include "widgets/markdown.hpp"
#include "widgets/panel.hpp"
#include "widgets/watchdog.hpp"

namespace dyx::panes {
namespace {

namespace fx = state::effects;

// The sub-pane waits for the load of its source, if it has one.
void load_sub_pane(const SubPaneSource& source, bool sub_b, state::PaneData& pane, state::Effects& effects) {
  if (source.cmd) {
    effects.push_back(fx::LoadPaneCmd{*source.cmd, sub_b, true});
  } else if (source.yaml) {
    effects.push_back(fx::LoadPaneYaml{*source.yaml, sub_b, true});
  } else {
    return;
  }
  pane.loading = true;
}

}  // namespace

Plan markdown_file_plan(std::string title, std::string path, bool pane_b) {
  Plan plan;
  plan.widget = widgets::LoadingWidget::titled(title);
  if (pane_b) plan.effects.push_back(fx::ReadMarkdown{std::move(path), std::move(title)});
  return plan;
}

Plan markdown_text_plan(std::string title, std::string_view text, bool pane_b) {
  auto widget = widgets::MarkdownWidget::from_text(std::move(title), text);
  Plan plan;
  if (pane_b) plan.effects = widget->startup();
  plan.widget = std::move(widget);
  return plan;
}

Plan watchdog_plan(std::vector<std::string> commands, widgets::WatchdogConfig config) {
  auto widget = widgets::WatchdogWidget::create(std::move(commands), std::move(config));
  Plan plan;
  plan.effects = widget->startup();
  plan.widget = std::move(widget);
  return plan;
}

Plan nested_panel_plan(model::PanelLayout layout, model::PanelRatio ratio, SubPaneSource a, SubPaneSource b,
                       bool pane_b) {
  Plan plan;
  if (!pane_b) {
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
