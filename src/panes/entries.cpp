/*
 * Builds pane-B plans for menu entries out of the MenuItem's own fields, through the same builders
 * that widget specs and documents use, so that an entry and a document describing the same pane
 * behave alike. Plans that take a pane flag get true.
 */
#include "panes/entries.hpp"

#include "model/panel_settings.hpp"
#include "panes/new_panel.hpp"
#include "panes/watchdog_settings.hpp"
#include "panes/widget_plans.hpp"

namespace dyx::panes {

Plan markdown_entry(const model::MenuItem& item) {
  std::string title = item.pane_b_title.value_or(default_pane_title(true, kMarkdownTitleTail));
  // With no path there is nothing to read, so an empty document shows at once instead of a loading
  // placeholder.
  if (!item.path) return markdown_text_plan(std::move(title), "", true);
  return markdown_file_plan(std::move(title), *item.path, true);
}

Plan watchdog_entry(const model::MenuItem& item, state::Supervisions& supervisions) {
  // An entry without commands passes an empty list; unlike a watchdog spec, it is not refused.
  return watchdog_plan(item.commands.value_or(std::vector<std::string>{}), watchdog_config(item), supervisions);
}

Plan nested_panel_entry(const model::MenuItem& item) {
  return nested_panel_plan(model::parse_panel_layout(item.panel_layout), model::parse_panel_ratio(item.panel_size),
                           {item.pane_a_cmd, item.pane_a_yaml}, {item.pane_b_cmd, item.pane_b_yaml}, true);
}

Plan children_entry(const model::MenuItem& item) {
  // The placeholder waits, so a failed children load replaces it.
  return loading_plan(item.pane_b_title.value_or(kPaneBTitle), state::effects::LoadPaneChildren{item});
}

}  // namespace dyx::panes
