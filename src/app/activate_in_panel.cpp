// Entries chosen in a menu inside the focused panel are shown inside that panel. Two of these rules block the
// main thread: a nested panel runs its pane commands, and a node runs its children command, before returning.
#include <string>
#include <utility>

#include "app/handlers.hpp"
#include "app/steps.hpp"
#include "nav/node.hpp"
#include "platform/files.hpp"
#include "platform/yaml_file.hpp"
#include "services/children.hpp"
#include "services/cli_runner.hpp"
#include "widgets/default_panel.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/markdown.hpp"
#include "widgets/panel.hpp"

namespace dyx::app {
namespace {

using model::MenuItem;
using state::AppState;

// A failed command or an unreadable file leaves the pane empty; the file is only tried without a command.
void fill_pane(state::PaneData& pane, const std::optional<std::string>& cmd, const std::optional<std::string>& yaml) {
  if (cmd) {
    if (auto answer = services::run_cmdline_to_json(*cmd)) pane.set_text(pretty_json(*answer));
  } else if (yaml) {
    const std::string file = platform::resolve_config_relative(*yaml);
    if (auto value = platform::read_yaml_file(file, file)) pane.set_text(pretty_json(*value));
  }
}

void show_nested_panel(AppState& state, const MenuItem& item) {
  state::PanelState nested = widgets::panel_state_for(item);
  fill_pane(nested.a, item.pane_a_cmd, item.pane_a_yaml);
  fill_pane(nested.b, item.pane_b_cmd, item.pane_b_yaml);
  if (state.panel) state.panel->content = widgets::PanelWidget::from_panel_state(std::move(nested));
}

void show_children(AppState& state, const MenuItem& item) {
  auto loaded = services::load_lazy_children_cmd(item);
  if (!state.panel) return;
  state::PanelState& panel = *state.panel;
  const std::string title = state.pane_b_title.value_or(widgets::kPaneBTitle);
  if (!loaded) {
    panel.b.set_error(std::move(loaded).error().message);
    panel.content = widgets::JsonViewerWidget::from_text(title, "");
    return;
  }
  std::string text = std::visit(
      [](auto&& outcome) {
        using T = std::decay_t<decltype(outcome)>;
        if constexpr (std::is_same_v<T, state::LoadChildren>) return pretty_list(std::move(outcome.children));
        else return pretty_json(outcome.value);
      },
      std::move(loaded).value());
  panel.b.set_text(text);
  panel.content = widgets::JsonViewerWidget::from_text(title, std::move(text));
}

}  // namespace

std::optional<state::Effects> activate_in_panel(AppState& state, const MenuItem& item) {
  state.pane_b_title = item.pane_b_title;
  if (item.widget_is("panel")) {
    show_nested_panel(state, item);
  } else if (item.widget_is("markdown")) {
    const std::string path = platform::resolve_config_relative(item.path.value_or(""));
    if (state.panel) state.panel->content = widgets::MarkdownWidget::from_path(markdown_title(item), path);
  } else if (item.widget_is("watchdog")) {
    if (state.panel) state.panel->content = watchdog_for(item);
  } else if (nav::is_expandable(item)) {
    show_children(state, item);
  } else if (item.command) {
    return state::Effects{state::effects::LoadPaneCmd{*item.command, true}};
  } else {
    return std::nullopt;
  }
  return state::Effects{};
}

}  // namespace dyx::app
