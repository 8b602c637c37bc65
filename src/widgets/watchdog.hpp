#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/supervision.hpp"
#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"

namespace dyx::widgets {

// Shows the output of supervised commands live, each in its own box, stacked top to bottom, and lets the user
// stop and restart the command of the chosen box. The supervision outlives the widget: its threads and children
// run to their end, and another widget may show it again.
class WatchdogWidget : public state::Widget {
 public:
  // A new supervision of the commands, which the effect of startup() starts.
  static std::unique_ptr<WatchdogWidget> create(std::vector<std::string> commands, state::WatchdogConfig config);
  // A supervision already under way.
  static std::unique_ptr<WatchdogWidget> showing(std::shared_ptr<state::Supervision> supervision);

  // The start of its supervision, once the widget is placed.
  state::Effects startup() const;
  const std::shared_ptr<state::Supervision>& supervision() const { return supervision_; }

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  // The scroll keys move all boxes together; the others act on the chosen box.
  state::KeyResult on_key(const tui::KeyEvent& key) override;
  state::WidgetKeys keys() const override;

  const std::vector<state::CmdLog>& logs() const { return supervision_->logs(); }
  // What "copy" takes from a box: its log as it stands, one line each; empty for no such box.
  std::string copy_text(size_t box) const;
  // The chosen box's.
  std::optional<std::string> copy_text() const override { return copy_text(chosen_); }
  // The first line each box shows.
  std::vector<size_t> scroll() const;
  // The box whose command "x" and "R" act on.
  size_t chosen() const { return chosen_; }
  const state::WatchdogConfig& config() const { return supervision_->config(); }

 private:
  explicit WatchdogWidget(std::shared_ptr<state::Supervision> supervision);
  static state::KeyTable<WatchdogWidget> key_table();
  template <void (tui::ScrollState::*Move)()>
  static void move_boxes(WatchdogWidget& widget, state::KeyResult&);
  void follow();
  void choose_previous() { chosen_ -= chosen_ > 0 ? 1 : 0; }
  void choose_next() { chosen_ += chosen_ + 1 < boxes_.size() ? 1 : 0; }
  void stop_chosen(state::KeyResult& result) const;
  void restart_chosen(state::KeyResult& result) const;
  bool has_boxes() const { return !boxes_.empty(); }
  bool has_several_boxes() const { return boxes_.size() > 1; }

  std::shared_ptr<state::Supervision> supervision_;
  // One window per box. A log grows between drawings, so no count bounds the moves: the drawing lowers each
  // offset to its box's last page. A page is the height of the whole widget.
  std::vector<tui::ScrollState> boxes_;
  // Per box, how many lines its log had written when the box last showed its last line: the lines written
  // since are new to the user.
  std::vector<uint64_t> seen_;
  size_t chosen_ = 0;
  // Every box shows its last lines, whatever comes, until a scroll key.
  bool following_ = false;
};

}  // namespace dyx::widgets
