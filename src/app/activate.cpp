// Enter and the refresh key on navigation rows.
#include <string>
#include <utility>

#include "app/handlers.hpp"
#include "app/state_changes.hpp"
#include "nav/keys.hpp"
#include "nav/node.hpp"
#include "panes/entries.hpp"
#include "panes/new_panel.hpp"

namespace dyx::app {
namespace {

using model::MenuItem;
using state::AppState;
using state::Effects;
namespace fx = state::effects;

// True when the node was expanded; it is collapsed now, its children are kept and its load error goes.
bool collapse(AppState& state, const std::string& key) {
  if (!state.expanded.contains(key)) return false;
  state.expanded.erase(key);
  clear_node_error(state, key);
  return true;
}

// Marks the node loading and expanded and clears its old error before the effect is queued, so the
// row shows its loading state at once; key is moved into the effect last because the earlier steps
// still read it.
void request_menu_load(AppState& state, Effects& effects, const MenuItem& item, std::string key) {
  clear_node_error(state, key);
  state.loading.insert(key);
  state.expanded.insert(key);
  effects.push_back(fx::LoadForMenu{item, std::move(key)});
}

void append(Effects& effects, Effects more) {
  for (state::Effect& effect : more) effects.push_back(std::move(effect));
}

// Outside the panel a command streams into the output view; inside it, its answer goes to pane B.
void run_command(AppState& state, Effects& effects, std::string command, std::string title) {
  if (state.view == state::View::Panel) {
    append(effects, load_pane_b(state, fx::LoadPaneCmd{std::move(command), true}));
  } else {
    start_streaming(state, effects, std::move(command), std::move(title));
  }
}

// Each pane command or YAML source the item names is loaded; pane A's effects are queued directly,
// while pane B's go through load_pane_b, whose effects are appended.
void load_panes(AppState& state, const MenuItem& item, Effects& effects) {
  if (item.pane_a_cmd) effects.push_back(fx::LoadPaneCmd{*item.pane_a_cmd, false});
  if (item.pane_b_cmd) append(effects, load_pane_b(state, fx::LoadPaneCmd{*item.pane_b_cmd, true}));
  if (item.pane_a_yaml) effects.push_back(fx::LoadPaneYaml{*item.pane_a_yaml, false});
  if (item.pane_b_yaml) append(effects, load_pane_b(state, fx::LoadPaneYaml{*item.pane_b_yaml, true}));
}

// Unlike a refresh, opening builds a new panel from the item before loading its panes, and gives
// the keyboard to the panes.
void open_panel(AppState& state, Effects& effects, const MenuItem& item) {
  state.panel = panes::new_panel(item);
  state.pane_b_title = item.pane_b_title;
  state.view = state::View::Panel;
  state.pane_focus = true;
  renew_panes(state);
  load_panes(state, item, effects);
}

// A fresh panel showing the plan's widget; the focus is on it.
Effects open_widget_panel(AppState& state, model::PanelLayout layout, panes::Plan plan) {
  state.panel = panes::new_panel(layout);
  state.view = state::View::Panel;
  state.pane_focus = true;
  renew_panes(state);
  return place_plan(state, true, std::move(plan));
}

Effects activate_in_navigation(AppState& state, const MenuItem& item) {
  Effects effects;
  // A welcome entry that has its own command is handled by the later branches instead of showing
  // the welcome view.
  if (item.id == "welcome" && !item.command) {
    state.view = state::View::Welcome;
  } else if (nav::is_expandable(item)) {
    std::string key = nav::menu_key(item);
    // Enter on an expanded node only collapses it; the next Enter expands it again and, for lazy
    // nodes, loads again.
    if (collapse(state, key)) return effects;
    // Autoload items got their children at start-up; only lazy ones and expand_on_enter load on each expansion.
    if (item.widget == nav::kLazyItems || item.expand_on_enter == true) {
      request_menu_load(state, effects, item, std::move(key));
    } else {
      // Other expandable nodes just open and show the children they already have.
      state.expanded.insert(std::move(key));
    }
  } else if (item.command) {
    // Reached only by items that are not expandable, so Enter expands an expandable item even when
    // it also has a command.
    run_command(state, effects, *item.command, item.title);
  } else if (item.widget_is(nav::kPanel)) {
    open_panel(state, effects, item);
  } else if (item.widget_is(nav::kMarkdown)) {
    return open_widget_panel(state, model::PanelLayout::Horizontal, panes::markdown_entry(item));
  } else if (item.widget_is(nav::kWatchdog)) {
    return open_widget_panel(state, model::PanelLayout::Vertical, panes::watchdog_entry(item, state.supervisions));
  }
  return effects;
}

}  // namespace

// In the focused panel activate_in_panel decides first; an item it returns nullopt for is treated
// as in the navigation tree.
Effects handle(AppState& state, state::msgs::ActivateMenuItem msg) {
  // Only a menu inside the focused panel sends an entry while the panel has the keyboard.
  if (state.view == state::View::Panel && state.pane_focus) {
    if (auto effects = activate_in_panel(state, msg.item)) return std::move(*effects);
  }
  return activate_in_navigation(state, msg.item);
}

Effects handle(AppState& state, state::msgs::ActivateChild msg) {
  Effects effects;
  // A child that loads on Enter toggles like a menu node: it collapses if expanded, otherwise it
  // loads. Otherwise a child with a command runs it, and a plain child is pretty-printed into the
  // output view or, in the panel view, into pane B.
  if (nav::loads_on_enter(model::node_kind(msg.value))) {
    if (!collapse(state, msg.key)) request_value_load(state, effects, std::move(msg.key), std::move(msg.value));
  } else if (const std::string* command = json_string(msg.value, "command")) {
    run_command(state, effects, *command, model::node_title(msg.value));
  } else if (state.view != state::View::Panel) {
    show_output(state, pretty_json(msg.value));
  } else if (state.panel) {
    state.panel->b.set_text(pretty_json(msg.value));
  }
  return effects;
}

// A refresh never collapses: an expandable item is reloaded and marked expanded even if it was
// closed.
Effects handle(AppState& state, state::msgs::RefreshMenuItem msg) {
  Effects effects;
  const MenuItem& item = msg.item;
  if (nav::is_expandable(item)) {
    request_menu_load(state, effects, item, nav::menu_key(item));
  } else if (item.command) {
    run_command(state, effects, *item.command, item.title);
  } else if (item.widget_is(nav::kPanel)) {
    state.pane_chain = 0;
    // The open panel is kept and only its panes are reloaded.
    load_panes(state, item, effects);
  }
  return effects;
}

Effects handle(AppState& state, state::msgs::RefreshChild msg) {
  Effects effects;
  // Any expandable child reloads on refresh, while Enter loads only the kinds loads_on_enter
  // picks.
  if (nav::is_expandable(model::node_kind(msg.value))) {
    request_value_load(state, effects, std::move(msg.key), std::move(msg.value));
  } else if (const std::string* command = json_string(msg.value, "command")) {
    // Also in the panel view: a refreshed child always streams.
    start_streaming(state, effects, *command, model::node_title(msg.value));
  }
  return effects;
}

// Sets autoloads_done and loads every autoloading menu item, skipping those that already have
// children or a load in flight, so an item the user expanded first is not loaded twice.
Effects handle(AppState& state, state::msgs::StartAutoloads) {
  Effects effects;
  state.autoloads_done = true;
  for (const MenuItem& item : state.config.menu) {
    if (!nav::item_autoloads(item)) continue;
    std::string key = nav::menu_key(item);
    if (!state.children.contains(key) && !state.loading.contains(key)) request_menu_load(state, effects, item, key);
  }
  return effects;
}

}  // namespace dyx::app
