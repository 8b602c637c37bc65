#include "ui/key_actions.hpp"

#include "nav/flatten.hpp"
#include "nav/keys.hpp"

namespace dyx::ui::keys {
namespace {

namespace msgs = state::msgs;

// The navigation list with its rows counted now: the list may have changed since it was drawn.
tui::ScrollState& counted_menu(AppState& app) {
  app.menu.count = nav::flatten_nodes(app).size();
  return app.menu;
}

// The item message for an Item row, the child message for a Child row; nothing for others.
template <class ItemMsg, class ChildMsg>
void message_for_selected_row(const AppState& app, KeyResult& result) {
  const auto& rows = nav::flatten_nodes(app);
  if (app.menu.selected >= rows.size()) return;
  const state::FlatNode& row = rows[app.menu.selected];
  if (const auto* item = std::get_if<state::rows::Item>(&row)) {
    if (item->index < app.config.menu.size()) result.message = ItemMsg{app.config.menu[item->index]};
  } else if (const auto* child = std::get_if<state::rows::Child>(&row)) {
    // Copied now: update may change the tree the row points into.
    result.message = ChildMsg{*child->value, nav::row_key(*child)};
  }
}

}  // namespace

void select_up(AppState& app, KeyResult&) { counted_menu(app).select_up(); }
void select_down(AppState& app, KeyResult&) { counted_menu(app).select_down(); }
void page_up(AppState& app, KeyResult&) { counted_menu(app).turn_page_up(); }
void page_down(AppState& app, KeyResult&) { counted_menu(app).turn_page_down(); }

void open_row(AppState& app, KeyResult& result) {
  message_for_selected_row<msgs::ActivateMenuItem, msgs::ActivateChild>(app, result);
}

void refresh_row(AppState& app, KeyResult& result) {
  message_for_selected_row<msgs::RefreshMenuItem, msgs::RefreshChild>(app, result);
}

void focus_pane(AppState& app, KeyResult&) { app.pane_focus = true; }
void leave_pane(AppState& app, KeyResult&) { app.pane_focus = false; }

bool can_leave_pane(const AppState& app) {
  const state::Widget* widget = app.pane_widget();
  return app.panel.has_value() && !(widget && widget->captures_text());
}

void back(AppState& app, KeyResult&) {
  constexpr tui::KeyEvent esc{tui::KeyCode::of(tui::KeyCode::Kind::Esc), {}};
  if (state::Widget* widget = app.pane_widget()) (void)widget->on_key(esc);
  app.view = state::View::Menu;
}

void quit(AppState&, KeyResult& result) { result.quit = true; }
void open_help(AppState& app, KeyResult&) { app.help_open = true; }
void close_help(AppState& app, KeyResult&) { app.help_open = false; }

}  // namespace dyx::ui::keys
