/*
 * Key handlers and key tables for the command log view: the list table moves the selection,
 * searches the log rows, copies them and opens a row's details, and the details table copies or
 * closes those details. Each handler dereferences app.command_log, so it needs the log state to be
 * present. The details text is built once, when Enter opens them, from the selected record.
 * Leaving restores the view saved in the log state and then drops that state.
 */
#include "ui/command_log_keys.hpp"

#include <functional>
#include <utility>

#include "widgets/command_log.hpp"

namespace dyx::ui {

// A selection past the last record, as in an empty log, opens nothing; otherwise the details take
// the record's id and a LineText of the text that widgets::command_details renders for it.
void keys::open_command_details(state::AppState& app, state::KeyResult&) {
  state::CommandLogView& log = *app.command_log;
  const size_t chosen = log.list.scroll.selected;
  if (chosen >= log.records.size()) return;
  const platform::CommandRecord& record = *log.records[chosen];
  log.details.emplace();
  log.details->id = record.id;
  log.details->text = platform::LineText(widgets::command_details(record));
}

namespace {

using state::AppState;
using state::CommandLogView;
using state::KeyResult;
using state::Show;
using tui::KeyMatch;
using tui::ScrollState;
using Kind = tui::KeyCode::Kind;

CommandLogView& log_of(AppState& app) { return *app.command_log; }

// Turns a ScrollState member function pointer into a handler, so each selection key is one table
// row that applies that move to the list's scroll state.
template <auto Move>
constexpr auto choose = [](AppState& app, KeyResult&) { std::invoke(Move, log_of(app).list.scroll); };

// The list moves to the current match when next drawn, and the toast tells where the search stands.
void show_match(AppState& app, KeyResult& result) {
  CommandLogView& log = log_of(app);
  log.list.reveal = log.list.search.current();
  widgets::toast_search_status(log.list.search, result);
}

// The rows are searched from the list's current top line; the match is revealed and the status
// toasted only when submit reports that a query was searched, so an empty query shows nothing.
void run_search(AppState& app, KeyResult& result) {
  CommandLogView& log = log_of(app);
  if (log.list.search.submit(log.rows, log.list.top_line)) show_match(app, result);
}

void type_search(AppState& app, KeyResult& result) { log_of(app).list.search.type(result.key); }
void erase_search(AppState& app, KeyResult&) { log_of(app).list.search.erase(); }
void recall_search(AppState& app, KeyResult&) { log_of(app).list.search.recall(); }
void cancel_search(AppState& app, KeyResult&) { log_of(app).list.search.cancel(); }

void open_search(AppState& app, KeyResult&) { log_of(app).list.search.open(); }

// The rows are passed with no dropped count, so the old match keeps its line if the rows changed
// since they were searched.
void next_match(AppState& app, KeyResult& result) {
  log_of(app).list.search.next(log_of(app).rows);
  show_match(app, result);
}

void previous_match(AppState& app, KeyResult& result) {
  log_of(app).list.search.previous(log_of(app).rows);
  show_match(app, result);
}

// Copies the whole rows text, not only the selected row, as an effect returned in the key result.
void copy_rows(AppState& app, KeyResult& result) {
  result.effects.push_back(state::effects::CopyText{log_of(app).rows.str()});
}

// The saved view is read from back before command_log is reset, because back lives in the state
// being dropped.
void leave_log(AppState& app, KeyResult&) {
  app.view = log_of(app).back;
  app.command_log.reset();
}

// Dereferences details, so it needs them open.
void copy_details(AppState& app, KeyResult& result) {
  result.effects.push_back(state::effects::CopyText{log_of(app).details->text.str()});
}

void close_details(AppState& app, KeyResult&) { log_of(app).details.reset(); }

bool prompting(const AppState& app) { return app.command_log->list.search.prompting(); }
bool can_recall(const AppState& app) { return app.command_log->list.search.can_recall(); }
bool browsing(const AppState& app) { return !prompting(app); }
// "n" and "N" are offered only while browsing after a search, because status() is empty until a
// query has been searched.
bool searched(const AppState& app) { return browsing(app) && app.command_log->list.search.status().has_value(); }

// The rows guarded by prompting come first and share Enter, Esc and ↑ with the browsing rows
// further down; ↑ recalls the last query only under can_recall, and the catch-all typing row
// stands after the prompt's named keys.
constexpr state::Binding<AppState> kList[] = {
    {KeyMatch::key(Kind::Enter), run_search, {"Enter", "search"}, prompting},
    {KeyMatch::key(Kind::Esc), cancel_search, {"esc", "cancel"}, prompting},
    {KeyMatch::key(Kind::Up), recall_search, {"↑", "last query"}, can_recall},
    {KeyMatch::key(Kind::Backspace), erase_search, {"Backspace", "delete", Show::Help}, prompting},
    {KeyMatch::any(), type_search, {"", "type the search", Show::Hidden}, prompting},
    {KeyMatch::key(Kind::Up), choose<&ScrollState::select_up>, {"↑", "select"}},
    {KeyMatch::key(Kind::Down), choose<&ScrollState::select_down>, {"↓", "select"}},
    {KeyMatch::key(Kind::PageUp), choose<&ScrollState::select_page_up>, {"PgUp", "page", Show::KeysOnly}},
    {KeyMatch::key(Kind::PageDown), choose<&ScrollState::select_page_down>, {"PgDn", "page", Show::KeysOnly}},
    {KeyMatch::key(Kind::Home), choose<&ScrollState::select_home>, {"Home", "newest/oldest", Show::KeysOnly}},
    {KeyMatch::key(Kind::End), choose<&ScrollState::select_end>, {"End", "newest/oldest", Show::KeysOnly}},
    {KeyMatch::key(Kind::Enter), keys::open_command_details, {"Enter", "details"}},
    {KeyMatch::plain(U'/'), open_search, {"/", "search", Show::Spare}},
    {KeyMatch::plain(U'n'), next_match, {"n/N", "next/previous match", Show::Spare}, searched},
    {KeyMatch::plain(U'N'), previous_match, {"n/N", "next/previous match", Show::Hidden}, searched},
    {KeyMatch::plain(U'y'), copy_rows, {"y", "copy", Show::Spare}},
    {KeyMatch::key(Kind::Esc), leave_log, {"esc", "back"}},
};

constexpr state::Binding<AppState> kDetails[] = {
    {KeyMatch::plain(U'y'), copy_details, {"y", "copy", Show::Spare}},
    {KeyMatch::key(Kind::Esc), close_details, {"esc", "back to the log"}},
};

}  // namespace

namespace keys {
// Only asks for the log to be shown; building the log state is left to whoever carries out the
// ShowCommandLog effect.
void open_command_log(AppState&, KeyResult& result) { result.effects.push_back(state::effects::ShowCommandLog{}); }
}  // namespace keys

state::KeyTable<AppState> command_log_keys() { return kList; }
state::KeyTable<AppState> command_details_keys() { return kDetails; }

// The getter captures app by reference and reads the details text each time it is called, so the
// box needs app alive and the details open whenever it reads.
widgets::TextBox command_details_box(state::TextView& view, const AppState& app) {
  return {view, [&app]() -> const platform::LineText& { return app.command_log->details->text; }, false};
}

}  // namespace dyx::ui
