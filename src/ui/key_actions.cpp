/*
 * Carries out the program's own key actions on AppState: moving through the flattened navigation
 * list, opening or refreshing the selected row, pane focus, the menu filter prompt, copying,
 * answering the unsaved-changes question, quitting and scrolling help. Each action changes the
 * state directly and puts anything else into its KeyResult: an update message, effects or the quit
 * flag. Moves recount the rows from nav::flatten_nodes first. Changing the filter sends the
 * selection to the top, while dropping it looks the selected row up again in the full list.
 */
#include "ui/key_actions.hpp"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "nav/flatten.hpp"
#include "nav/keys.hpp"
#include "state/paste_notice.hpp"
#include "ui/copy.hpp"

namespace dyx::ui::keys {
namespace {

namespace msgs = state::msgs;

// The navigation list with its rows counted now: the list may have changed since it was drawn.
tui::ScrollState& counted_menu(AppState& app) {
  // For example, after a node closes and the list shrinks from 10 rows to 6, a move from row 8
  // works against a count of 6 rather than the stale 10.
  app.menu.count = nav::flatten_nodes(app).size();
  return app.menu;
}

// The item message for an Item row, the child message for a Child row; nothing for others.
template <class ItemMsg, class ChildMsg>
void message_for_selected_row(const AppState& app, KeyResult& result) {
  const auto& rows = nav::flatten_nodes(app);
  // A selection past the end of the rows sends nothing.
  if (app.menu.selected >= rows.size()) return;
  const state::FlatNode& row = rows[app.menu.selected];
  if (const auto* item = std::get_if<state::rows::Item>(&row)) {
    // An item index beyond the configured menu sends nothing.
    if (item->index < app.config.menu.size()) result.message = ItemMsg{app.config.menu[item->index]};
  } else if (const auto* child = std::get_if<state::rows::Child>(&row)) {
    // Copied now: update may change the tree the row points into.
    result.message = ChildMsg{child->list->value(child->index), nav::row_key(*child)};
  }
}

// The whole error for the error row under a node.
void open_error_row(const AppState& app, KeyResult& result) {
  const auto& rows = nav::flatten_nodes(app);
  if (app.menu.selected >= rows.size()) return;
  const auto* error = std::get_if<state::rows::Error>(&rows[app.menu.selected]);
  if (error == nullptr) return;
  // The row holds the text only: its node is the one whose error it is.
  for (const auto& [key, text] : app.node_errors) {
    // Matched by address: the row's text pointer equals the stored string of the one node_errors
    // entry it was flattened from.
    if (&text == error->text) result.message = msgs::OpenNodeError{key};
  }
}

}  // namespace

void select_up(AppState& app, KeyResult&) { counted_menu(app).select_up(); }
void select_down(AppState& app, KeyResult&) { counted_menu(app).select_down(); }
void select_by(AppState& app, int rows) { counted_menu(app).select_by(rows); }
void page_up(AppState& app, KeyResult&) { counted_menu(app).turn_page_up(); }
void page_down(AppState& app, KeyResult&) { counted_menu(app).turn_page_down(); }

void open_row(AppState& app, KeyResult& result) {
  // On an Error row the first call leaves the message empty and open_error_row fills it; on Item
  // or Child rows open_error_row changes nothing.
  message_for_selected_row<msgs::ActivateMenuItem, msgs::ActivateChild>(app, result);
  open_error_row(app, result);
}

void refresh_row(AppState& app, KeyResult& result) {
  message_for_selected_row<msgs::RefreshMenuItem, msgs::RefreshChild>(app, result);
}

void focus_pane(AppState& app, KeyResult&) { app.pane_focus = true; }
void leave_pane(AppState& app, KeyResult&) { app.pane_focus = false; }

bool can_leave_pane(const AppState& app) {
  const state::Widget* widget = app.pane_widget();
  // With no pane widget, a panel alone is enough to leave.
  return app.panel.has_value() && !(widget && widget->captures_text());
}

void back(AppState& app, KeyResult& result) {
  if (state::Widget* widget = app.pane_widget()) {
    const std::vector<state::KeyHelp> rows = widget->keys().keys;
    const auto takes = [&result](const state::KeyHelp& row) { return row.key.matches(result.key); };
    // What the widget's key answers is discarded; the view goes back to the menu whether or not a
    // row took the key.
    if (std::any_of(rows.begin(), rows.end(), takes)) (void)widget->on_key(result.key);
  }
  app.view = state::View::Menu;
}

namespace {

// A changed filter shows other rows: the selection starts over at the top.
void set_filter(AppState& app, std::string text) {
  // A key that leaves the text unchanged keeps the selection where it is.
  if (text == app.menu_filter) return;
  app.menu_filter = std::move(text);
  app.menu.selected = 0;
  app.menu.offset = 0;
}

// The same entry, child or error row, wherever it stands in its list.
bool same_row(const state::FlatNode& a, const state::FlatNode& b) {
  // Rows of different kinds never match. Child rows compare list pointer and index, Error rows
  // their text pointer, and other rows their index alone.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& row) {
        using Row = std::decay_t<decltype(row)>;
        // The index check above proves b holds this same type, so std::get finds it.
        const Row& other = std::get<Row>(b);
        if constexpr (std::is_same_v<Row, state::rows::Child>) {
          return row.list == other.list && row.index == other.index;
        } else if constexpr (std::is_same_v<Row, state::rows::Error>) {
          return row.text == other.text;
        } else {
          return row.index == other.index;
        }
      },
      a);
}

// Every row shows again, and the row that was selected among the filtered ones stays selected.
void drop_filter(AppState& app) {
  if (app.menu_filter.empty()) return;
  const std::vector<state::FlatNode>& filtered = nav::flatten_nodes(app);
  std::optional<state::FlatNode> chosen;
  // The chosen row is copied before the filter is cleared, so the choice does not depend on the
  // filtered list outliving the second flatten.
  if (app.menu.selected < filtered.size()) chosen = filtered[app.menu.selected];
  app.menu_filter.clear();
  const std::vector<state::FlatNode>& rows = nav::flatten_nodes(app);
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&chosen](const state::FlatNode& row) { return chosen && same_row(row, *chosen); });
  app.menu.count = rows.size();
  // For example, a row at filtered position 2 and full position 17 ends up selected at 17, and the
  // window turns to show it; a row that is not found sends the selection to the top.
  app.menu.selected = found == rows.end() ? 0 : size_t(found - rows.begin());
  app.menu.keep_selection_visible();
}

}  // namespace

void open_filter(AppState& app, KeyResult&) {
  drop_filter(app);
  app.menu_prompt.emplace("/");
}

void type_filter(AppState& app, KeyResult& result) {
  // menu_prompt is used without a check, so this runs only while the prompt is open.
  app.menu_prompt->type(result.key);
  set_filter(app, app.menu_prompt->text());
}

void erase_filter(AppState& app, KeyResult&) {
  app.menu_prompt->erase();
  set_filter(app, app.menu_prompt->text());
}

// Enter closes the prompt but keeps menu_filter, so the filtered rows stay.
void keep_filter(AppState& app, KeyResult&) { app.menu_prompt.reset(); }

void clear_filter(AppState& app, KeyResult&) {
  app.menu_prompt.reset();
  drop_filter(app);
}

KeyResult paste_filter(AppState& app, std::string_view text) {
  if (!app.menu_prompt) return {};
  const bool rest_dropped = app.menu_prompt->paste(text);
  set_filter(app, app.menu_prompt->text());
  return state::pasted_line(rest_dropped);
}

bool typing_filter(const AppState& app) { return app.menu_prompt.has_value(); }
// For example, in the Json view with filter "ab" and the prompt closed, this is false.
bool filtered(const AppState& app) { return typing_filter(app) || (!app.menu_filter.empty() && menu_shown(app)); }
bool menu_shown(const AppState& app) { return app.view == state::View::Menu || app.view == state::View::Panel; }

void copy_output(AppState& app, KeyResult& result) {
  const std::optional<std::string_view> text = output_copy_text(app);
  // With nothing to copy, an empty string is still sent as a CopyText effect.
  result.effects.push_back(state::effects::CopyText{std::string(text.value_or(""))});
}

void copy_pane(AppState& app, KeyResult& result) {
  // The pane widget is used without a check, so this relies on one existing, as pane_copies
  // requires.
  result.effects.push_back(state::effects::CopyText{app.pane_widget()->copy_text().value_or("")});
}

bool pane_copies(const AppState& app) {
  const state::Widget* widget = app.pane_widget();
  return widget != nullptr && widget->copies();
}

void discard_changes(AppState& app, KeyResult& result) {
  // The held message is moved out and sent again, with held_choice_confirmed set; keep_changes
  // then resets held_choice and clears the toast.
  result.message = std::move(app.held_choice);
  app.held_choice_confirmed = true;
  keep_changes(app, result);
}

void keep_changes(AppState& app, KeyResult&) {
  app.held_choice.reset();
  app.toast_text.reset();
}

void quit(AppState&, KeyResult& result) { result.quit = true; }
void open_help(AppState& app, KeyResult&) {
  app.help_open = true;
  // Each opening resets the help's scroll state to its default.
  app.help = {};
}
void close_help(AppState& app, KeyResult&) { app.help_open = false; }
// Uses the count and viewport left by the last drawing.
bool help_scrolls(const AppState& app) { return app.help.count > app.help.viewport; }
void help_up(AppState& app, KeyResult&) { app.help.scroll_up(); }
void help_down(AppState& app, KeyResult&) { app.help.scroll_down(); }
void help_page_up(AppState& app, KeyResult&) { app.help.scroll_page_up(); }
void help_page_down(AppState& app, KeyResult&) { app.help.scroll_page_down(); }

}  // namespace dyx::ui::keys
