/*
 * Draws each supervised command's log in a bordered box, stacked top to bottom, and turns keys,
 * clicks, the wheel and paste into scrolling, box choice, per-box search and stop or restart
 * effects. Each box keeps its reading position as an absolute line number, dropped plus offset,
 * and render_box rebases it on the log's current window every frame. Searches run on a snapshot of
 * the chosen box's log, and searched_from records where that snapshot began, so match lines, marks
 * and the top row convert between snapshot indexes and absolute numbers. Scroll keys and the wheel
 * move every box together and end following; End starts it.
 */
#include "widgets/watchdog.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/saturating.hpp"
#include "state/paste_notice.hpp"
#include "tui/block.hpp"
#include "tui/frame.hpp"
#include "tui/layout.hpp"
#include "tui/paragraph.hpp"
#include "tui/style.hpp"
#include "tui/search_marks.hpp"
#include "tui/unicode.hpp"
#include "widgets/prompt_row.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::widgets {
namespace {

using Kind = tui::KeyCode::Kind;
namespace fx = state::effects;

// Equal percentage shares, the last row taking what the others leave; with more than 100 commands the shares
// no longer add up and the last rows get nothing.
std::vector<tui::Constraint> row_shares(size_t count) {
  // Zero commands still yield one constraint of 100%. With 3 commands the share is 33, and the
  // last row gets 100 - 66 = 34.
  const size_t n = std::max<size_t>(count, 1);
  const uint16_t share = static_cast<uint16_t>(std::max<size_t>(100 / n, 1));
  std::vector<tui::Constraint> shares(n - 1, tui::Constraint::percentage(share));
  // The last share takes the rounding remainder, and the subtraction saturates at 0 rather than
  // wrapping.
  shares.push_back(tui::Constraint::percentage(static_cast<uint16_t>(sat::sub<size_t>(100, share * (n - 1)))));
  return shares;
}

// "[+N new lines]", or "[+N]" where the box is too narrow for it, or nothing.
std::string new_lines_note(uint64_t count, size_t room) {
  // For 1 line the note is "[+1 new line]". For 12 lines in a room of 10 columns, "[+12 new
  // lines]" (15 characters) shrinks to "[+12]" (5 characters).
  if (count == 0) return {};
  const std::string number = "[+" + std::to_string(count);
  std::string note = number + " new line" + (count == 1 ? "]" : "s]");
  if (note.size() > room) note = number + "]";
  // When even the short form does not fit, the border gets no note at all.
  return note.size() > room ? std::string() : note;
}

// A window's lines with the matches of the search marked; `first` is the line of the searched text that the window
// begins with.
std::vector<tui::Line> marked(std::vector<tui::Line> lines, const tui::TextSearch& search, size_t first) {
  // With an empty pattern the lines come back unmarked and the per-line pass is skipped.
  if (search.pattern().empty()) return lines;
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = tui::mark_matches(lines[i], first + i, search);
  return lines;
}

}  // namespace

std::unique_ptr<WatchdogWidget> WatchdogWidget::create(std::vector<std::string> commands,
                                                       state::WatchdogConfig config) {
  return showing(std::make_shared<state::Supervision>(std::move(commands), std::move(config)));
}

std::unique_ptr<WatchdogWidget> WatchdogWidget::showing(std::shared_ptr<state::Supervision> supervision) {
  // Uses new directly because the constructor is private, and std::make_unique could not reach it.
  return std::unique_ptr<WatchdogWidget>(new WatchdogWidget(std::move(supervision)));
}

// There is one box per log, fixed at construction, so boxes_ and the supervision's logs share
// indexes and chosen_ indexes both.
WatchdogWidget::WatchdogWidget(std::shared_ptr<state::Supervision> supervision)
    : supervision_(std::move(supervision)), boxes_(supervision_->logs().size()) {}

// The supervision travels inside the effect, and whoever carries out the effect starts it.
state::Effects WatchdogWidget::startup() const { return {fx::Supervise{supervision_}}; }

state::KeyResult WatchdogWidget::click(tui::Rect area, uint16_t column, uint16_t row) {
  state::KeyResult result;
  // While the prompt is open a click is left unused, so the prompt keeps its box.
  if (prompting()) return result;
  // Splits with the same shares as render, so a click lands in the box drawn at that spot.
  const auto rows = tui::split(area, tui::Direction::Vertical, row_shares(boxes_.size()));
  for (size_t i = 0; i < rows.size() && i < boxes_.size(); ++i) {
    if (!rows[i].contains(column, row)) continue;
    chosen_ = i;
    result.used = true;
  }
  return result;
}

void WatchdogWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  const std::vector<state::CmdLog>& logs = supervision_->logs();
  const auto rows = tui::split(area, tui::Direction::Vertical, row_shares(logs.size()));
  // Only a focused widget gets an orange border, and only then is the chosen box's title reversed.
  const tui::Style border = focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  const tui::Style chosen_title = tui::Style{}.add_modifier(tui::Modifier::Reversed);
  // The page a box scrolls by is the whole widget's height less its two border rows, not the
  // height of the box's own row.
  for (Box& box : boxes_) box.scroll.viewport = sat::sub<uint16_t>(area.height, 2);
  for (size_t i = 0; i < logs.size() && i < rows.size(); ++i) {
    auto block = tui::Block()
                     .borders(tui::Borders::All)
                     .title(logs[i].cmd)
                     .title_style(focused && i == chosen_ ? chosen_title : tui::Style{})
                     .border_style(border);
    render_box(frame, rows[i], boxes_[i], *logs[i].lines, std::move(block));
  }
}

// Its window over the log, with the lines new below it counted in its bottom border, where the prompt of its
// search goes while open.
void WatchdogWidget::render_box(tui::Frame& frame, tui::Rect area, Box& box, const state::LineLog& log,
                                tui::Block block) {
  // The inner size loses one row or column to each border, and saturating keeps a tiny area at 0.
  const uint16_t height = sat::sub<uint16_t>(area.height, 2);
  const uint16_t columns = sat::sub<uint16_t>(area.width, 2);
  const uint64_t wanted = following_ ? std::numeric_limits<uint64_t>::max() : box.dropped + box.scroll.offset;
  auto window = log.window(wanted, height,
                           [columns](std::string_view line) { return tui::visible_prefix(line, columns); });
  // Rebases on the window just returned. dropped counts the lines the log no longer holds, and the
  // offset becomes relative to the oldest held line, so top() keeps naming the same absolute line.
  box.dropped = window.written - window.held;
  box.scroll.offset = window.scroll;
  // These are the lines held below the window's last row: 50 held, scroll 40 and height 8 leave 2.
  const size_t below = sat::sub<size_t>(window.held, size_t(window.scroll) + height);
  // Showing the last line marks everything written so far as seen.
  if (below == 0) box.seen = window.written;
  // The note and the prompt share the bottom border, so the note is left out while the prompt is
  // open.
  if (!box.search.prompting()) {
    // The new-line count is capped at the lines still below the window, since dropped lines can't
    // be scrolled to.
    block.bottom_note(new_lines_note(std::min<uint64_t>(window.written - box.seen, below), columns));
  }
  auto lines = marked(std::move(window.lines), box.search.search(), box.top() - box.searched_from);
  frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)), area);
  // Drawn after the paragraph, onto the bottom border row.
  box.search.render_prompt(prompt_row(area), frame.buffer());
}

std::vector<size_t> WatchdogWidget::scroll() const {
  std::vector<size_t> offsets;
  for (const Box& box : boxes_) offsets.push_back(box.scroll.offset);
  return offsets;
}

// Adapts a ScrollState move to the signature a key binding calls, and applies it to every box.
template <void (tui::ScrollState::*Move)()>
void WatchdogWidget::move_boxes(WatchdogWidget& widget, state::KeyResult&) {
  widget.move_each_box([](tui::ScrollState& scroll) { (scroll.*Move)(); });
}

state::KeyResult WatchdogWidget::wheel(int rows) {
  move_each_box([rows](tui::ScrollState& scroll) { scroll.scroll_by(rows); });
  return {};
}

void WatchdogWidget::follow() {
  following_ = true;
  // The offsets are set to the highest value so every box sits at its end until render_box
  // replaces them with the window's own scroll.
  for (Box& box : boxes_) box.scroll.offset = std::numeric_limits<uint16_t>::max();
}

void WatchdogWidget::stop_chosen(state::KeyResult& result) const {
  // Only queues an effect carrying the box index; the stop happens where that effect is carried
  // out.
  result.effects.push_back(fx::StopCommand{supervision_, chosen_});
}

void WatchdogWidget::restart_chosen(state::KeyResult& result) const {
  result.effects.push_back(fx::RestartCommand{supervision_, chosen_});
}

state::KeyResult WatchdogWidget::paste(std::string_view text) {
  if (!prompting()) return {};
  return state::pasted_line(boxes_[chosen_].search.paste(text));
}

// The log as it stands now, from the line at the top of the box.
void WatchdogWidget::search_chosen(state::KeyResult& result) {
  Box& box = boxes_[chosen_];
  state::LineLog::Snapshot snapshot = supervision_->logs()[chosen_].lines->snapshot();
  const platform::LineText text(std::move(snapshot.text));
  box.searched_from = snapshot.first;
  // The search starts at the top line's index in the snapshot, or 0 if that line is older than the
  // snapshot: top 130 with first 100 starts at 30. The box moves only when submit reports success.
  if (box.search.submit(text, sat::sub(box.top(), snapshot.first))) show_match(result);
}

// The log has grown since the last search, and may have dropped its oldest lines.
void WatchdogWidget::step_match(bool forward, state::KeyResult& result) {
  Box& box = boxes_[chosen_];
  state::LineLog::Snapshot snapshot = supervision_->logs()[chosen_].lines->snapshot();
  const platform::LineText text(std::move(snapshot.text));
  // Counts the lines the log dropped since the last search: searched_from 100 and first 140 give
  // 40. This count goes to next or previous along with the new text.
  const size_t dropped = sat::sub(snapshot.first, box.searched_from);
  // Later marks and jumps use the new snapshot's numbering.
  box.searched_from = snapshot.first;
  forward ? box.search.next(text, dropped) : box.search.previous(text, dropped);
  show_match(result);
}

// The box shows the match on its top row, and stays there.
void WatchdogWidget::show_match(state::KeyResult& result) {
  Box& box = boxes_[chosen_];
  // Without a current match the scroll is left alone, but the toast still reports the status.
  if (const auto& hit = box.search.current()) {
    // Following is turned off, or the next frame would jump back to the log's end.
    following_ = false;
    // Takes the match's absolute line, searched_from plus its index, and makes it relative to the
    // oldest held line. It saturates at 0 if that line has since been dropped.
    box.scroll.offset = sat::sub(box.searched_from + hit->line, box.dropped);
  }
  toast_search_status(box.search, result);
}

state::KeyTable<WatchdogWidget> WatchdogWidget::key_table() {
  using state::call;
  using state::holds;
  using state::Show;
  constexpr auto browsing = holds<&WatchdogWidget::browsing>;
  using tui::KeyMatch;
  using tui::ScrollState;
  // Prompt bindings are guarded by prompting and browsing ones by its negation, so the catch-all
  // any() takes keys only while the prompt is open. n and N share one label with N hidden, so help
  // lists them once.
  static constexpr state::Binding<WatchdogWidget> kKeys[] = {
      {KeyMatch::key(Kind::Enter), call<&WatchdogWidget::search_chosen>, {"Enter", "search"},
       holds<&WatchdogWidget::prompting>},
      {KeyMatch::key(Kind::Esc), call<&WatchdogWidget::cancel_search>, {"esc", "cancel"},
       holds<&WatchdogWidget::prompting>},
      {KeyMatch::key(Kind::Up), call<&WatchdogWidget::recall_search>, {"↑", "last query"},
       holds<&WatchdogWidget::can_recall>},
      {KeyMatch::key(Kind::Backspace), call<&WatchdogWidget::erase_search>, {"Backspace", "delete", Show::Help},
       holds<&WatchdogWidget::prompting>},
      {KeyMatch::any(), call<&WatchdogWidget::type_search>, {"", "type the search", Show::Hidden},
       holds<&WatchdogWidget::prompting>},
      {KeyMatch::key(Kind::Up), move_boxes<&ScrollState::scroll_up>, {"↑", "scroll"}, browsing},
      {KeyMatch::key(Kind::Down), move_boxes<&ScrollState::scroll_down>, {"↓", "scroll"}, browsing},
      {KeyMatch::key(Kind::PageUp), move_boxes<&ScrollState::scroll_page_up>, {"PgUp", "page", Show::KeysOnly},
       browsing},
      {KeyMatch::key(Kind::PageDown), move_boxes<&ScrollState::scroll_page_down>, {"PgDn", "page", Show::KeysOnly},
       browsing},
      {KeyMatch::key(Kind::Home), move_boxes<&ScrollState::scroll_home>, {"Home", "top", Show::KeysOnly}, browsing},
      {KeyMatch::key(Kind::End), call<&WatchdogWidget::follow>, {"End", "follow", Show::Spare}, browsing},
      {KeyMatch::key(Kind::Left), call<&WatchdogWidget::choose_previous>, {"←", "box"},
       holds<&WatchdogWidget::can_choose>},
      {KeyMatch::key(Kind::Right), call<&WatchdogWidget::choose_next>, {"→", "box"},
       holds<&WatchdogWidget::can_choose>},
      {KeyMatch::plain(U'x'), call<&WatchdogWidget::stop_chosen>, {"x", "stop"}, holds<&WatchdogWidget::can_act>},
      {KeyMatch::plain(U'R'), call<&WatchdogWidget::restart_chosen>, {"R", "restart"},
       holds<&WatchdogWidget::can_act>},
      {KeyMatch::plain(U'/'), call<&WatchdogWidget::open_search>, {"/", "search", Show::Spare},
       holds<&WatchdogWidget::can_act>},
      {KeyMatch::plain(U'n'), call<&WatchdogWidget::next_match>, {"n/N", "next/previous match", Show::Spare},
       holds<&WatchdogWidget::searched>},
      {KeyMatch::plain(U'N'), call<&WatchdogWidget::previous_match>, {"n/N", "next/previous match", Show::Hidden},
       holds<&WatchdogWidget::searched>},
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
  // An index past the last log yields an empty string instead of failing.
  if (box >= logs.size()) return {};
  // Copies the whole held log, not just the lines on screen.
  return logs[box].lines->snapshot().text;
}

}  // namespace dyx::widgets
