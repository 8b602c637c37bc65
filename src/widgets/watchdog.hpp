#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"
#include "widgets/watchdog_supervisor.hpp"

namespace dyx::widgets {

// Supervises long-running commands and shows each one's output live in its own box, stacked top to bottom.
// Supervision starts with the effect of startup() and outlives the widget: its threads and children run to
// their end.
class WatchdogWidget : public state::Widget {
 public:
  static std::unique_ptr<WatchdogWidget> create(std::vector<std::string> commands, WatchdogConfig config);

  // The supervision of its commands, to start once the widget is placed.
  state::Effects startup() const;

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  // Every key moves all boxes together.
  state::KeyResult on_key(const tui::KeyEvent& key) override;
  state::WidgetKeys keys() const override;

  const std::vector<CmdLog>& logs() const { return logs_; }
  // What "copy" takes from a box: its log as it stands, one line each; empty for no such box.
  std::string copy_text(size_t box) const;
  std::optional<std::string> copy_text() const override { return copy_text(0); }
  // The first line each box shows.
  std::vector<size_t> scroll() const;
  const WatchdogConfig& config() const { return config_; }

 private:
  WatchdogWidget(std::vector<std::string> commands, WatchdogConfig config);
  static state::KeyTable<WatchdogWidget> key_table();
  template <void (tui::ScrollState::*Move)()>
  static void move_boxes(WatchdogWidget& widget, state::KeyResult&);

  std::vector<CmdLog> logs_;
  // One window per box. A log grows between drawings, so no count bounds the moves: the drawing lowers each
  // offset to its box's last page. A page is the height of the whole widget.
  std::vector<tui::ScrollState> boxes_;
  WatchdogConfig config_;
};

}  // namespace dyx::widgets
