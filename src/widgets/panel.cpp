/*
 * Implements the nested two-pane panel. It owns both panes' data, the layout, the ratio and a flag
 * naming the focused pane. Rendering hands all of these to draw_split_panes, Tab or BackTab flips
 * the flag, and take routes each loaded answer into pane A or B by the message's pane_b flag.
 */
#include "widgets/panel.hpp"

#include <utility>

#include "widgets/split_panes.hpp"

namespace dyx::widgets {

std::unique_ptr<PanelWidget> PanelWidget::from_panel_state(state::PanelState panel) {
  return std::unique_ptr<PanelWidget>(
      new PanelWidget(std::move(panel.a), std::move(panel.b), panel.layout, panel.ratio));
}

void PanelWidget::render(tui::Frame& frame, tui::Rect area, bool, uint64_t) {
  // The outer focus is ignored; one inner pane always gets the focus border.
  draw_split_panes(frame, area, {kTitleA, &a_}, {kTitleB, &b_}, layout_, ratio_, focus_b_);
}

state::KeyTable<PanelWidget> PanelWidget::key_table() {
  using Kind = tui::KeyCode::Kind;
  static constexpr state::Binding<PanelWidget> kKeys[] = {
      {tui::KeyMatch::key(Kind::Tab), state::call<&PanelWidget::switch_pane>, {"Tab", "other pane"}},
      {tui::KeyMatch::key(Kind::BackTab), state::call<&PanelWidget::switch_pane>, {"BackTab", "other pane",
                                                                                    state::Show::Hidden}},
  };
  return kKeys;
}

state::KeyResult PanelWidget::on_key(const tui::KeyEvent& key) { return state::press_key(key_table(), *this, key); }

state::WidgetKeys PanelWidget::keys() const {
  return {state::KeyContext::NestedPanel, state::describe_keys(key_table(), *this)};
}

bool PanelWidget::take(state::WidgetMsg msg) {
  // A pane answer is reported as taken but changes nothing.
  if (std::holds_alternative<state::widget_msgs::PaneAnswer>(msg)) return true;
  auto* loaded = std::get_if<state::widget_msgs::SubpaneLoaded>(&msg);
  if (loaded == nullptr) return false;
  // A failed load puts the text into the pane's error; otherwise the text becomes the pane's
  // content.
  if (loaded->failed) {
    pane(loaded->pane_b).set_error(std::move(loaded->text));
  } else {
    pane(loaded->pane_b).set_text(std::move(loaded->text));
  }
  return true;
}

}  // namespace dyx::widgets
