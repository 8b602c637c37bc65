#include "widgets/watchdog.hpp"

#include <algorithm>
#include <utility>

#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/frame.hpp"
#include "tui/layout.hpp"
#include "tui/paragraph.hpp"
#include "tui/style.hpp"

namespace dyx::widgets {
namespace {

using Kind = tui::KeyCode::Kind;

// Equal percentage shares, the last row taking what the others leave; with more than 100 commands the shares
// no longer add up and the last rows get nothing.
std::vector<tui::Constraint> row_shares(size_t count) {
  const size_t n = std::max<size_t>(count, 1);
  const uint16_t share = static_cast<uint16_t>(std::max<size_t>(100 / n, 1));
  std::vector<tui::Constraint> shares(n - 1, tui::Constraint::percentage(share));
  shares.push_back(tui::Constraint::percentage(static_cast<uint16_t>(sat::sub<size_t>(100, share * (n - 1)))));
  return shares;
}

}  // namespace

std::unique_ptr<WatchdogWidget> WatchdogWidget::create(std::vector<std::string> commands, WatchdogConfig config) {
  return std::unique_ptr<WatchdogWidget>(new WatchdogWidget(std::move(commands), std::move(config)));
}

state::Effects WatchdogWidget::startup() const {
  return {state::effects::StartWorker{"supervision", [logs = logs_, config = config_] {
                                        if (config.sequential) {
                                          spawn_sequential(logs, config);
                                        } else {
                                          spawn_parallel(logs, config);
                                        }
                                      }}};
}

WatchdogWidget::WatchdogWidget(std::vector<std::string> commands, WatchdogConfig config)
    : scroll_(commands.size(), 0), config_(std::move(config)) {
  logs_.reserve(commands.size());
  for (std::string& cmd : commands) logs_.push_back(CmdLog{std::move(cmd), std::make_shared<WatchdogLog>()});
}

void WatchdogWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  const auto rows = tui::split(area, tui::Direction::Vertical, row_shares(logs_.size()));
  viewport_height_ = sat::sub<uint16_t>(area.height, 2);
  const tui::Style border = focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  for (size_t i = 0; i < logs_.size() && i < rows.size(); ++i) {
    auto window = logs_[i].lines->window(scroll_[i], sat::sub<uint16_t>(rows[i].height, 2));
    scroll_[i] = window.scroll;
    std::vector<tui::Line> lines(std::make_move_iterator(window.lines.begin()),
                                 std::make_move_iterator(window.lines.end()));
    auto block = tui::Block().borders(tui::Borders::All).title(logs_[i].cmd).border_style(border);
    frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)), rows[i]);
  }
}

state::Effects WatchdogWidget::on_key(tui::KeyCode key) {
  for (uint16_t& offset : scroll_) {
    switch (key.kind) {
      case Kind::Up: offset = sat::sub<uint16_t>(offset, 1); break;
      case Kind::Down: offset = sat::add<uint16_t>(offset, 1); break;
      case Kind::Home: offset = 0; break;
      case Kind::PageUp: offset = sat::sub(offset, viewport_height_); break;
      case Kind::PageDown: offset = sat::add(offset, viewport_height_); break;
      default: break;
    }
  }
  return {};
}

}  // namespace dyx::widgets
