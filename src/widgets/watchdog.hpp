#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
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
  state::Effects on_key(tui::KeyCode key) override;

  const std::vector<CmdLog>& logs() const { return logs_; }
  const std::vector<uint16_t>& scroll() const { return scroll_; }
  const WatchdogConfig& config() const { return config_; }

 private:
  WatchdogWidget(std::vector<std::string> commands, WatchdogConfig config);

  std::vector<CmdLog> logs_;
  std::vector<uint16_t> scroll_;
  WatchdogConfig config_;
  uint16_t viewport_height_ = 0;
};

}  // namespace dyx::widgets
