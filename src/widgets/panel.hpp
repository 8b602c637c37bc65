#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "model/panel_settings.hpp"
#include "state/panel_state.hpp"
#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// A nested two-pane panel: two boxes of text or error, neither scrolled nor wrapped. One of the two always has
// the orange border; Tab and BackTab move it.
class PanelWidget : public state::Widget {
 public:
  static constexpr const char* kTitleA = "Pane B.A";
  static constexpr const char* kTitleB = "Pane B.B";

  // Takes the panes, layout and ratio; the state's content is dropped.
  static std::unique_ptr<PanelWidget> from_panel_state(state::PanelState panel);

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  state::KeyResult on_key(const tui::KeyEvent& key) override;
  state::WidgetKeys keys() const override;
  // Takes the answers for its own panes, and keeps its place against an answer for the pane it fills.
  bool take(state::WidgetMsg msg) override;

  const state::PaneData& a() const { return a_; }
  const state::PaneData& b() const { return b_; }
  bool focus_b() const { return focus_b_; }

 private:
  PanelWidget(state::PaneData a, state::PaneData b, model::PanelLayout layout, model::PanelRatio ratio)
      : a_(std::move(a)), b_(std::move(b)), layout_(layout), ratio_(ratio) {}
  state::PaneData& pane(bool pane_b) { return pane_b ? b_ : a_; }
  static state::KeyTable<PanelWidget> key_table();
  void switch_pane() { focus_b_ = !focus_b_; }

  state::PaneData a_;
  state::PaneData b_;
  model::PanelLayout layout_;
  model::PanelRatio ratio_;
  bool focus_b_ = false;
};

}  // namespace dyx::widgets
