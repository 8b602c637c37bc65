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

// The answer or the file, or the error of a failed command or an unreadable file; the file is only tried
// without a command.
void fill_pane(state::PaneData& pane, const std::optional<std::string>& cmd, const std::optional<std::string>& yaml) {
  if (cmd) {
    auto answer = services::run_cmdline_to_json(*cmd);
    if (answer) pane.set_text(pretty_json(*answer));
    else pane.set_error(std::move(answer).error().message);
  } else if (yaml) {
    const std::string file = platform::resolve_config_relative(*yaml);
    auto value = platform::read_yaml_file(file, file);
    if (value) pane.set_text(pretty_json(*value));
    else pane.set_error(std::move(value).error());
  }
}

void show_nested_panel(AppState& state, const MenuItem& item) {
  state::PanelState nested = widgets::panel_state_for(item);
  fill_pane(nested.a, item.pane_a_cmd, item.pane_a_yaml);
  fill_pane(nested.b, item.pane_b_cmd, item.pane_b_yaml);
  if (state.panel) state.panel->content = widgets::PanelWidget::from_panel_state(std::move(nested));
}

// Pane B shows the children, or an empty viewer under the error; the effects tell the error.
state::Effects show_children(AppState& state, const MenuItem& item) {
  auto loaded = services::load_lazy_children_cmd(item);
  if (!state.panel) return {};
  state::PanelState& panel = *state.panel;
  const std::string title = state.pane_b_title.value_or(widgets::kPaneBTitle);
  if (!loaded) {
    panel.b.set_error(std::move(loaded).error().message);
    panel.content = widgets::JsonViewerWidget::from_text(title, "");
    return {error_toast(*panel.b.error)};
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
  return {};
}

}  // namespace

std::optional<state::Effects> activate_in_panel(AppState& state, const MenuItem& item) {
  state.pane_b_title = item.pane_b_title;
  // A new entry: the error of an earlier one is no longer shown over pane B.
  if (state.panel) state.panel->b.error.reset();
  if (item.widget_is("panel")) {
    show_nested_panel(state, item);
  } else if (item.widget_is("markdown")) {
    const std::string path = platform::resolve_config_relative(item.path.value_or(""));
    if (state.panel) state.panel->content = widgets::MarkdownWidget::from_path(markdown_title(item), path);
  } else if (item.widget_is("watchdog")) {
    if (state.panel) state.panel->content = watchdog_for(item);
  } else if (nav::is_expandable(item)) {
    return show_children(state, item);
  } else if (item.command) {
    return state::Effects{state::effects::LoadPaneCmd{*item.command, true}};
  } else {
    return std::nullopt;
  }
  return state::Effects{};
}

}  // namespace dyx::app
