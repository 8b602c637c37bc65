#include "widgets/default_panel.hpp"

#include <utility>

#include "model/panel_settings.hpp"
#include "widgets/json_viewer.hpp"

namespace dyx::widgets {

state::PanelState default_panel_state() {
  state::PanelState panel;
  panel.content = std::unique_ptr<state::Widget>(JsonViewerWidget::from_text(kPaneBTitle, ""));
  return panel;
}

state::PanelState panel_state_for(const model::MenuItem& item) {
  state::PanelState panel = default_panel_state();
  panel.layout = model::parse_panel_layout(item.panel_layout);
  panel.ratio = model::parse_panel_ratio(item.panel_size);
  return panel;
}

std::unique_ptr<state::Widget> pane_b_viewer(const state::AppState& state, std::string text) {
  return JsonViewerWidget::from_text(state.pane_b_title.value_or(kPaneBTitle), std::move(text));
}

}  // namespace dyx::widgets
