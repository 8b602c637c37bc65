// Entries chosen in a menu inside the focused panel are shown inside that panel. What they need loaded (a
// nested panel's sub-panes, a file, a children list) shows "Loading…" until a worker brings it.
#include <utility>

#include "app/handlers.hpp"
#include "app/state_changes.hpp"
#include "nav/node.hpp"
#include "panes/entries.hpp"

namespace dyx::app {
namespace {

// The entry's widget replaces pane B's content; answers still due for what it showed are dropped.
state::Effects show_in_pane_b(state::AppState& state, panes::Plan plan) {
  renew_panes(state);
  return place_plan(state, true, std::move(plan));
}

}  // namespace

std::optional<state::Effects> activate_in_panel(state::AppState& state, const model::MenuItem& item) {
  state.pane_b_title = item.pane_b_title;
  // A new entry: the error of an earlier one is no longer shown over pane B.
  if (state.panel) state.panel->b.error.reset();
  if (item.widget_is(nav::kPanel)) return show_in_pane_b(state, panes::nested_panel_entry(item));
  // Without a panel these two build nothing: no file is read, no supervision starts.
  if (item.widget_is(nav::kMarkdown)) {
    return state.panel ? show_in_pane_b(state, panes::markdown_entry(item)) : state::Effects{};
  }
  if (item.widget_is(nav::kWatchdog)) {
    return state.panel ? show_in_pane_b(state, panes::watchdog_entry(item, state.supervisions)) : state::Effects{};
  }
  if (nav::is_expandable(item)) return show_in_pane_b(state, panes::children_entry(item));
  if (item.command) {
    renew_panes(state);
    return load_pane_b(state, state::effects::LoadPaneCmd{*item.command, true});
  }
  return std::nullopt;
}

}  // namespace dyx::app
