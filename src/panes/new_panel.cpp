/*
 * Creates fresh panel states whose pane B content is an empty JSON viewer titled "Pane B"; the
 * item overload first parses a panel entry's layout and size.
 */
#include "panes/new_panel.hpp"

#include "widgets/json_viewer.hpp"

namespace dyx::panes {

state::PanelState new_panel(model::PanelLayout layout, model::PanelRatio ratio) {
  state::PanelState panel;
  panel.content = widgets::JsonViewerWidget::from_text(kPaneBTitle, "");
  panel.layout = layout;
  panel.ratio = ratio;
  return panel;
}

state::PanelState new_panel(const model::MenuItem& item) {
  return new_panel(model::parse_panel_layout(item.panel_layout), model::parse_panel_ratio(item.panel_size));
}

}  // namespace dyx::panes
