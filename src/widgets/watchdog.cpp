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
#include "tui/unicode.hpp"

namespace dyx::widgets {
namespace {

using Kind = tui::KeyCode::Kind;
namespace fx = state::effects;

// Equal percentage shares, the last row taking what the others leave; with more than 100 commands the shares
// no longer add up and the last rows get nothing.
std::vector<tui::Constraint> row_shares(size_t count) {
  const size_t n = std::max<size_t>(count, 1);
  const uint16_t share = static_cast<uint16_t>(std::max<size_t>(100 / n, 1));
  std::vector<tui::Constraint> shares(n - 1, tui::Constraint::percentage(share));
  shares.push_back(tui::Constraint::percentage(static_cast<uint16_t>(sat::sub<size_t>(100, share * (n - 1)))));
  return shares;
}

// "[+N new lines]", or "[+N]" where the box is too narrow for it, or nothing.
std::string new_lines_note(uint64_t count, size_t room) {
  if (count == 0) return {};
  const std::string number = "[+" + std::to_string(count);
  std::string note = number + " new line" + (count == 1 ? "]" : "s]");
  if (note.size() > room) note = number + "]";
  return note.size() > room ? std::string() : note;
}

}  // namespace

std::unique_ptr<WatchdogWidget> WatchdogWidget::create(std::vector<std::string> commands,
                                                       state::WatchdogConfig config) {
  return showing(std::make_shared<state::Supervision>(std::move(commands), std::move(config)));
}

std::unique_ptr<WatchdogWidget> WatchdogWidget::showing(std::shared_ptr<state::Supervision> supervision) {
  return std::unique_ptr<WatchdogWidget>(new WatchdogWidget(std::move(supervision)));
}

WatchdogWidget::WatchdogWidget(std::shared_ptr<state::Supervision> supervision)
    : supervision_(std::move(supervision)),
      boxes_(supervision_->logs().size(), tui::ScrollState{.count = std::numeric_limits<size_t>::max()}),
      seen_(boxes_.size(), 0) {}

state::Effects WatchdogWidget::startup() const { return {fx::Supervise{supervision_}}; }

void WatchdogWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  const std::vector<state::CmdLog>& logs = supervision_->logs();
  const auto rows = tui::split(area, tui::Direction::Vertical, row_shares(logs.size()));
  const tui::Style border = focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  const tui::Style chosen_title = tui::Style{}.add_modifier(tui::Modifier::Reversed);
  for (tui::ScrollState& box : boxes_) box.viewport = sat::sub<uint16_t>(area.height, 2);
  for (size_t i = 0; i < logs.size() && i < rows.size(); ++i) {
    const uint16_t height = sat::sub<uint16_t>(rows[i].height, 2);
    const size_t wanted = following_ ? std::numeric_limits<uint16_t>::max() : boxes_[i].offset;
    const uint16_t columns = sat::sub<uint16_t>(rows[i].width, 2);
    auto window = logs[i].lines->window(sat::u16(wanted), height,
                                        [columns](std::string_view line) { return tui::visible_prefix(line, columns); });
    boxes_[i].offset = window.scroll;
    const size_t below = sat::sub<size_t>(window.held, size_t(window.scroll) + height);
    if (below == 0) seen_[i] = window.written;
    std::vector<tui::Line> lines(std::make_move_iterator(window.lines.begin()),
                                 std::make_move_iterator(window.lines.end()));
    auto block = tui::Block()
                     .borders(tui::Borders::All)
                     .title(logs[i].cmd)
                     .title_style(focused && i == chosen_ ? chosen_title : tui::Style{})
                     .bottom_note(new_lines_note(std::min<uint64_t>(window.written - seen_[i], below),
                                                 sat::sub<size_t>(rows[i].width, 2)))
                     .border_style(border);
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
  widget.following_ = false;
  for (tui::ScrollState& box : widget.boxes_) (box.*Move)();
}

void WatchdogWidget::follow() {
  following_ = true;
  for (tui::ScrollState& box : boxes_) box.offset = std::numeric_limits<uint16_t>::max();
}

void WatchdogWidget::stop_chosen(state::KeyResult& result) const {
  result.effects.push_back(fx::StopCommand{supervision_, chosen_});
}

void WatchdogWidget::restart_chosen(state::KeyResult& result) const {
  result.effects.push_back(fx::RestartCommand{supervision_, chosen_});
}

state::KeyTable<WatchdogWidget> WatchdogWidget::key_table() {
  using state::call;
  using state::holds;
  using state::Show;
  using tui::KeyMatch;
  using tui::ScrollState;
  static constexpr state::Binding<WatchdogWidget> kKeys[] = {
      {KeyMatch::key(Kind::Up), move_boxes<&ScrollState::scroll_up>, {"↑", "scroll"}},
      {KeyMatch::key(Kind::Down), move_boxes<&ScrollState::scroll_down>, {"↓", "scroll"}},
      {KeyMatch::key(Kind::PageUp), move_boxes<&ScrollState::scroll_page_up>, {"PgUp", "page", Show::KeysOnly}},
      {KeyMatch::key(Kind::PageDown), move_boxes<&ScrollState::scroll_page_down>, {"PgDn", "page", Show::KeysOnly}},
      {KeyMatch::key(Kind::Home), move_boxes<&ScrollState::scroll_home>, {"Home", "top", Show::KeysOnly}},
      {KeyMatch::key(Kind::End), call<&WatchdogWidget::follow>, {"End", "follow", Show::Spare}},
      {KeyMatch::key(Kind::Left), call<&WatchdogWidget::choose_previous>, {"←", "box"},
       holds<&WatchdogWidget::has_several_boxes>},
      {KeyMatch::key(Kind::Right), call<&WatchdogWidget::choose_next>, {"→", "box"},
       holds<&WatchdogWidget::has_several_boxes>},
      {KeyMatch::plain(U'x'), call<&WatchdogWidget::stop_chosen>, {"x", "stop"}, holds<&WatchdogWidget::has_boxes>},
      {KeyMatch::plain(U'R'), call<&WatchdogWidget::restart_chosen>, {"R", "restart"},
       holds<&WatchdogWidget::has_boxes>},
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
  const std::vector<state::CmdLog>& logs = supervision_->logs();
  if (box >= logs.size()) return {};
  std::string text;
  for (const std::string& line : logs[box].lines->lines()) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace dyx::widgets
