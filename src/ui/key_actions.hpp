#pragma once
// What the program's own keys do: the rows of its key table act on the state through these, and ask `update`
// for the rest through the key's message.
#include <string_view>

#include "state/app_state.hpp"
#include "state/key_map.hpp"

namespace dyx::ui::keys {

using state::AppState;
using state::KeyResult;

// The navigation list, counted afresh: a row, or a page with the window turning along; or `rows` rows (down when
// positive), as the wheel moves it.
void select_up(AppState& app, KeyResult& result);
void select_down(AppState& app, KeyResult& result);
void select_by(AppState& app, int rows);
void page_up(AppState& app, KeyResult& result);
void page_down(AppState& app, KeyResult& result);

// Opens or refreshes the entry selected in the navigation list, and Enter opens an error row's whole error;
// headers and rows beyond the list do nothing.
void open_row(AppState& app, KeyResult& result);
void refresh_row(AppState& app, KeyResult& result);

// The keyboard goes to the pane, or back to the navigation list.
void focus_pane(AppState& app, KeyResult& result);
void leave_pane(AppState& app, KeyResult& result);
// Not while the pane takes typed text, nor without a panel.
bool can_leave_pane(const AppState& app);

// The menu filter: "/" opens its prompt empty, and the filter changes as it is typed (the selection then starts
// at the top); Enter keeps it, Esc clears it. Clearing it, by Esc or a new "/", keeps the selected row selected.
void open_filter(AppState& app, KeyResult& result);
void type_filter(AppState& app, KeyResult& result);
void erase_filter(AppState& app, KeyResult& result);
void keep_filter(AppState& app, KeyResult& result);
void clear_filter(AppState& app, KeyResult& result);
bool typing_filter(const AppState& app);
// Pasted text into the open filter prompt, which filters once for the whole of it; nothing when it is closed.
KeyResult paste_filter(AppState& app, std::string_view text);
// The filter is typed, or it holds and the menu it filters shows.
bool filtered(const AppState& app);
// The navigation list is on the screen: the menu view, or beside a panel.
bool menu_shown(const AppState& app);

// "Copy": what the output view or the pane widget shows, to the clipboard.
void copy_output(AppState& app, KeyResult& result);
void copy_pane(AppState& app, KeyResult& result);
bool pane_copies(const AppState& app);

// The answers to the question about pane B's unsaved changes: "y" sends the held choice again, to go through
// this time; "n" drops it. Either way the question goes.
void discard_changes(AppState& app, KeyResult& result);
void keep_changes(AppState& app, KeyResult& result);

// Back to the menu view. A pane widget that has a row for the key (Esc: a form's question answered no) runs it
// too, wherever the keyboard is; what that row asks for is dropped.
void back(AppState& app, KeyResult& result);
void quit(AppState& app, KeyResult& result);
void open_help(AppState& app, KeyResult& result);
void close_help(AppState& app, KeyResult& result);
// The help taller than its window, as last drawn: then the arrows and paging keys move it.
bool help_scrolls(const AppState& app);
void help_up(AppState& app, KeyResult& result);
void help_down(AppState& app, KeyResult& result);
void help_page_up(AppState& app, KeyResult& result);
void help_page_down(AppState& app, KeyResult& result);

}  // namespace dyx::ui::keys
