/*
 * Binds keys for scrollable text views that have an in-place search prompt, and routes
 * TextBoxWidget's keys, pastes and wheel turns. Each binding carries a condition, so one key means
 * different things by mode. While the prompt is open, keys edit or submit the query and Up recalls
 * the last one when recall is possible. Otherwise the arrows scroll, and letters toggle wrap or
 * step through matches. Handlers receive a TextBox that pairs the view with a getter for the
 * searched text. After a search or a step between matches, they set the view's reveal target and
 * report the search status as a toast.
 */
#include "widgets/text_box_keys.hpp"

#include "state/effect.hpp"
#include "state/paste_notice.hpp"

namespace dyx::widgets {
namespace {

using state::Show;
using state::TextView;
using tui::KeyMatch;
using tui::ScrollState;
using Kind = tui::KeyCode::Kind;

// Turns any ScrollState member move into a handler; e.g. scroll<&ScrollState::scroll_up> moves
// box.view.scroll up.
template <auto Move>
constexpr auto scroll = [](TextBox& box, state::KeyResult&) { std::invoke(Move, box.view.scroll); };

void flip_wrap(TextBox& box, state::KeyResult&) { box.view.wrap = !box.view.wrap; }

// The view moves to the current match when next drawn, and the toast tells where it stands.
void show_match(TextBox& box, state::KeyResult& result) {
  box.view.reveal = box.view.search.current();
  toast_search_status(box.view.search, result);
}

void open_search(TextBox& box, state::KeyResult&) { box.view.search.open(); }
void type_search(TextBox& box, state::KeyResult& result) { box.view.search.type(result.key); }
void erase_search(TextBox& box, state::KeyResult&) { box.view.search.erase(); }
void recall_search(TextBox& box, state::KeyResult&) { box.view.search.recall(); }
void cancel_search(TextBox& box, state::KeyResult&) { box.view.search.cancel(); }

void run_search(TextBox& box, state::KeyResult& result) {
  // The match is revealed and the toast shown only when submit returns true; the search starts
  // from the view's top line.
  if (box.view.search.submit(box.text(), box.view.top_line)) show_match(box, result);
}

void next_match(TextBox& box, state::KeyResult& result) {
  box.view.search.next(box.text());
  show_match(box, result);
}

void previous_match(TextBox& box, state::KeyResult& result) {
  box.view.search.previous(box.text());
  show_match(box, result);
}

bool prompting(const TextBox& box) { return box.view.search.prompting(); }
bool can_recall(const TextBox& box) { return box.view.search.can_recall(); }
bool browsing(const TextBox& box) { return !box.view.search.prompting(); }
bool wraps_on_capital_w(const TextBox& box) { return browsing(box) && box.capital_w_wraps; }
// n and N need a finished search: the prompt is closed and a status is present.
bool searched(const TextBox& box) { return !prompting(box) && box.view.search.status().has_value(); }

// The conditions split the table into prompt rows and browsing rows, so the catch-all any() row
// only receives keys while the prompt is open.
constexpr state::Binding<TextBox> kKeys[] = {
    {KeyMatch::key(Kind::Enter), run_search, {"Enter", "search"}, prompting},
    {KeyMatch::key(Kind::Esc), cancel_search, {"esc", "cancel"}, prompting},
    {KeyMatch::key(Kind::Up), recall_search, {"↑", "last query"}, can_recall},
    {KeyMatch::key(Kind::Backspace), erase_search, {"Backspace", "delete", Show::Help}, prompting},
    {KeyMatch::any(), type_search, {"", "type the search", Show::Hidden}, prompting},
    {KeyMatch::key(Kind::Up), scroll<&ScrollState::scroll_up>, {"↑", "scroll"}, browsing},
    {KeyMatch::key(Kind::Down), scroll<&ScrollState::scroll_down>, {"↓", "scroll"}, browsing},
    {KeyMatch::key(Kind::PageUp), scroll<&ScrollState::scroll_page_up>, {"PgUp", "page", Show::KeysOnly}, browsing},
    {KeyMatch::key(Kind::PageDown), scroll<&ScrollState::scroll_page_down>, {"PgDn", "page", Show::KeysOnly},
     browsing},
    {KeyMatch::key(Kind::Home), scroll<&ScrollState::scroll_home>, {"Home", "top/bottom", Show::KeysOnly}, browsing},
    {KeyMatch::key(Kind::End), scroll<&ScrollState::scroll_end>, {"End", "top/bottom", Show::KeysOnly}, browsing},
    {KeyMatch::ch(U'w'), flip_wrap, {"w", "wrap"}, browsing},
    {KeyMatch::ch(U'W'), flip_wrap, {"W", "wrap", Show::Hidden}, wraps_on_capital_w},
    {KeyMatch::plain(U'/'), open_search, {"/", "search", Show::Spare}, browsing},
    {KeyMatch::plain(U'n'), next_match, {"n/N", "next/previous match", Show::Spare}, searched},
    {KeyMatch::plain(U'N'), previous_match, {"n/N", "next/previous match", Show::Hidden}, searched},
};

}  // namespace

state::KeyTable<TextBox> text_box_keys() { return kKeys; }

void toast_search_status(const tui::ViewSearch& search, state::KeyResult& result) {
  // A search with no status gives no toast.
  if (auto status = search.status()) {
    result.effects.push_back(state::effects::ShowToast{std::move(*status), 3, state::ToastLevel::Info});
  }
}

state::KeyResult TextBoxWidget::on_key(const tui::KeyEvent& key) {
  // The TextBox refers to view_, so handlers change the widget's own view; the text is reached
  // through a callback rather than passed in.
  TextBox box{view_, [this]() -> const platform::LineText& { return searched_text(); }};
  return state::press_key(text_box_keys(), box, key);
}

state::KeyResult TextBoxWidget::paste(std::string_view text) {
  // A paste goes only into an open search prompt; otherwise it is dropped with an empty result.
  if (!view_.search.prompting()) return {};
  return state::pasted_line(view_.search.paste(text));
}

state::KeyResult TextBoxWidget::wheel(int rows) {
  // The wheel scrolls the view and leaves the search and wrap untouched.
  view_.scroll.scroll_by(rows);
  return {};
}

state::WidgetKeys TextBoxWidget::keys() const {
  // Describing reads the rows' conditions only, which a copy of the view answers alike.
  state::TextView view = view_;
  TextBox box{view, [this]() -> const platform::LineText& { return searched_text(); }};
  return {state::KeyContext::TextView, state::describe_keys(text_box_keys(), box)};
}

}  // namespace dyx::widgets
