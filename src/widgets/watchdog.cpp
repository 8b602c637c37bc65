#include "widgets/watchdog.hpp"

#include <algorithm>
#include <limits>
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
    : boxes_(commands.size(), tui::ScrollState{.count = std::numeric_limits<size_t>::max()}),
      config_(std::move(config)) {
  logs_.reserve(commands.size());
  for (std::string& cmd : commands) logs_.push_back(CmdLog{std::move(cmd), std::make_shared<WatchdogLog>()});
}

void WatchdogWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  const auto rows = tui::split(area, tui::Direction::Vertical, row_shares(logs_.size()));
  const tui::Style border = focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  for (tui::ScrollState& box : boxes_) box.viewport = sat::sub<uint16_t>(area.height, 2);
  for (size_t i = 0; i < logs_.size() && i < rows.size(); ++i) {
    auto window = logs_[i].lines->window(sat::u16(boxes_[i].offset), sat::sub<uint16_t>(rows[i].height, 2),
                                         sat::sub<uint16_t>(rows[i].width, 2));
    boxes_[i].offset = window.scroll;
    std::vector<tui::Line> lines(std::make_move_iterator(window.lines.begin()),
                                 std::make_move_iterator(window.lines.end()));
    auto block = tui::Block().borders(tui::Borders::All).title(logs_[i].cmd).border_style(border);
    frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)), rows[i]);
  }
}

std::vector<size_t> WatchdogWidget::scroll() const {
  std::vector<size_t> offsets;
  for (const tui::ScrollState& box : boxes_) offsets.push_back(box.offset);
  return offsets;
}

template <void (tui::ScrollState::*Move)()>
void WatchdogWidget::move_boxes(WatchdogWidget& widget, state::KeyResult&) {
  for (tui::ScrollState& box : widget.boxes_) (box.*Move)();
}

state::KeyTable<WatchdogWidget> WatchdogWidget::key_table() {
  using state::Show;
  using tui::KeyMatch;
  using tui::ScrollState;
  static constexpr state::Binding<WatchdogWidget> kKeys[] = {
      {KeyMatch::key(Kind::Up), move_boxes<&ScrollState::scroll_up>, {"↑", "scroll"}},
      {KeyMatch::key(Kind::Down), move_boxes<&ScrollState::scroll_down>, {"↓", "scroll"}},
      {KeyMatch::key(Kind::PageUp), move_boxes<&ScrollState::scroll_page_up>, {"PgUp", "page", Show::KeysOnly}},
      {KeyMatch::key(Kind::PageDown), move_boxes<&ScrollState::scroll_page_down>, {"PgDn", "page", Show::KeysOnly}},
      {KeyMatch::key(Kind::Home), move_boxes<&ScrollState::scroll_home>, {"Home", "top", Show::KeysOnly}},
  };
  return kKeys;
}

state::KeyResult WatchdogWidget::on_key(const tui::KeyEvent& key) {
  return state::press_key(key_table(), *this, key);
}

state::WidgetKeys WatchdogWidget::keys() const {
  return {state::KeyContext::Watchdog, state::describe_keys(key_table(), *this)};
}

std::string WatchdogWidget::copy_text(size_t box) const {
  if (box >= logs_.size()) return {};
  std::string text;
  for (const std::string& line : logs_[box].lines->lines()) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace dyx::widgets
