#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "state/supervision.hpp"
#include "state/widget.hpp"
#include "tui/block.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"
#include "tui/view_search.hpp"

namespace dyx::widgets {

// Shows the output of supervised commands live, each in its own box, stacked top to bottom, and lets the user
// search the log of the chosen box and stop and restart its command. The supervision outlives the widget: its
// threads and children run to their end, and another widget may show it again.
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
  bool captures_text() const override { return prompting(); }
  bool running() const override { return supervision_->running(); }
  // Into the chosen box's search prompt while it is open.
  state::KeyResult paste(std::string_view text) override;

  const std::vector<state::CmdLog>& logs() const { return supervision_->logs(); }
  // What "copy" takes from a box: its log as it stands, one line each; empty for no such box.
  std::string copy_text(size_t box) const;
  // The chosen box's.
  std::optional<std::string> copy_text() const override { return copy_text(chosen_); }
  bool copies() const override { return true; }
  // Chooses the box clicked, unless its search prompt is open.
  state::KeyResult click(tui::Rect area, uint16_t column, uint16_t row) override;
  // Scrolls every box, as the arrow keys do.
  state::KeyResult wheel(int rows) override;
  // The first line each box shows.
  std::vector<size_t> scroll() const;
  // The box that "x", "R" and "/" act on.
  size_t chosen() const { return chosen_; }
  const state::WatchdogConfig& config() const { return supervision_->config(); }

 private:
  explicit WatchdogWidget(std::shared_ptr<state::Supervision> supervision);
  static state::KeyTable<WatchdogWidget> key_table();
  template <void (tui::ScrollState::*Move)()>
  static void move_boxes(WatchdogWidget& widget, state::KeyResult&);
  // Every box moves alike, and none follows its log any more.
  template <class Move>
  void move_each_box(const Move& move) {
    following_ = false;
    for (Box& box : boxes_) move(box.scroll);
  }
  struct Box;
  void render_box(tui::Frame& frame, tui::Rect area, Box& box, const state::LineLog& log, tui::Block block);
  void follow();
  void choose_previous() { chosen_ -= chosen_ > 0 ? 1 : 0; }
  void choose_next() { chosen_ += chosen_ + 1 < boxes_.size() ? 1 : 0; }
  void stop_chosen(state::KeyResult& result) const;
  void restart_chosen(state::KeyResult& result) const;
  void open_search() { boxes_[chosen_].search.open(); }
  tui::ViewSearch& chosen_search() { return boxes_[chosen_].search; }
  void type_search(state::KeyResult& result) { chosen_search().type(result.key); }
  void erase_search() { chosen_search().erase(); }
  void recall_search() { chosen_search().recall(); }
  void cancel_search() { chosen_search().cancel(); }
  void search_chosen(state::KeyResult& result);
  void next_match(state::KeyResult& result) { step_match(true, result); }
  void previous_match(state::KeyResult& result) { step_match(false, result); }
  void step_match(bool forward, state::KeyResult& result);
  void show_match(state::KeyResult& result);
  bool prompting() const { return !boxes_.empty() && boxes_[chosen_].search.prompting(); }
  bool can_recall() const { return !boxes_.empty() && boxes_[chosen_].search.can_recall(); }
  bool browsing() const { return !prompting(); }
  bool can_act() const { return !boxes_.empty() && browsing(); }
  bool can_choose() const { return boxes_.size() > 1 && browsing(); }
  bool searched() const { return can_act() && boxes_[chosen_].search.status().has_value(); }

  // A box's window over its log and its search. A log grows between drawings, so no count bounds the moves: the
  // drawing lowers each offset to its box's last page. A page is the height of the whole widget.
  struct Box {
    tui::ScrollState scroll{.count = std::numeric_limits<size_t>::max()};
    // How many lines its log had written when the box last showed its last line: the lines written since are
    // new to the user.
    uint64_t seen = 0;
    // Lines are numbered among all that the log ever held, so that they keep their number while older ones are
    // dropped: the lines dropped before the oldest held at the last frame (the scroll offset counts from there,
    // so the lines being read stay put), and the number of the first line of the text last searched.
    uint64_t dropped = 0;
    uint64_t searched_from = 0;
    tui::ViewSearch search;

    // The number of the line at the top of the box.
    uint64_t top() const { return dropped + scroll.offset; }
  };

  std::shared_ptr<state::Supervision> supervision_;
  std::vector<Box> boxes_;
  size_t chosen_ = 0;
  // Every box shows its last lines, whatever comes, until a scroll key.
  bool following_ = false;
};

}  // namespace dyx::widgets
