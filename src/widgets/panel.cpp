#include "widgets/panel.hpp"

#include <utility>

#include "widgets/split_panes.hpp"

namespace dyx::widgets {

std::unique_ptr<PanelWidget> PanelWidget::from_panel_state(state::PanelState panel) {
  return std::unique_ptr<PanelWidget>(
      new PanelWidget(std::move(panel.a), std::move(panel.b), panel.layout, panel.ratio));
}

void PanelWidget::render(tui::Frame& frame, tui::Rect area, bool, uint64_t) {
  draw_split_panes(frame, area, {kTitleA, &a_}, {kTitleB, &b_}, layout_, ratio_, focus_b_);
}

state::Effects PanelWidget::on_key(tui::KeyCode key) {
  if (key.kind == tui::KeyCode::Kind::Tab || key.kind == tui::KeyCode::Kind::BackTab) focus_b_ = !focus_b_;
  return {};
}

}  // namespace dyx::widgets
