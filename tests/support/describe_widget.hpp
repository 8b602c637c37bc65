/*
 * Turns pane data and widgets into short strings. A widget is tried against each known kind in
 * turn through widget_as, and the first match decides the text. A panel calls the pane overload
 * for each of its two sides, so its one line shows both.
 */
#pragma once
// What a pane widget is and shows, in a few words, for tests to compare: "viewer <title>: <text>", the title,
// texts or commands of the other kinds, "empty" for no widget.
#include <string>

#include "forms/form_widget.hpp"
#include "support/widget_cast.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/loading.hpp"
#include "widgets/markdown.hpp"
#include "widgets/menu.hpp"
#include "widgets/panel.hpp"
#include "widgets/watchdog.hpp"

namespace dyx::testing {

// An error wins over text, and text wins over the loading flag. A pane with none of them reads
// "-".
inline std::string describe(const state::PaneData& pane) {
  if (pane.error) return "error " + *pane.error;
  if (pane.text) return *pane.text;
  return pane.loading ? "loading" : "-";
}

inline std::string describe(const state::Widget* widget) {
  if (!widget) return "empty";
  if (auto* viewer = state::widget_as<widgets::JsonViewerWidget>(widget)) {
    return "viewer " + viewer->title() + ": " + viewer->text();
  }
  if (auto* markdown = state::widget_as<widgets::MarkdownWidget>(widget)) return "markdown " + markdown->title();
  if (auto* loading = state::widget_as<widgets::LoadingWidget>(widget)) return "loading " + loading->title();
  if (auto* menu = state::widget_as<widgets::MenuWidget>(widget)) {
    // The number in brackets counts the menu's entries, not what they say.
    return "menu " + menu->title() + " (" + std::to_string(menu->config().menu.size()) + ")";
  }
  if (auto* panel = state::widget_as<widgets::PanelWidget>(widget)) {
    return "panel A: " + describe(panel->a()) + " | B: " + describe(panel->b());
  }
  if (auto* form = state::widget_as<forms::FormWidget>(widget)) {
    std::string out = "form " + form->form().title + ":";
    for (const auto& field : form->form().fields) out += " " + field.name;
    return out;
  }
  if (auto* watchdog = state::widget_as<widgets::WatchdogWidget>(widget)) {
    std::string out = "watchdog";
    // Each log adds its command in brackets, in the order the watchdog lists them.
    for (const auto& log : watchdog->logs()) out += " [" + log.cmd + "]";
    return out;
  }
  // Any widget that none of the casts above match reads as "widget".
  return "widget";
}

}  // namespace dyx::testing
