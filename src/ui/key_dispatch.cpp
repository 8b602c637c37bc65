#include "ui/key_dispatch.hpp"

#include "app/update.hpp"
#include "nav/flatten.hpp"
#include "platform/saturating.hpp"
#include "ui/effect_runner.hpp"
#include "widgets/form_cmdline.hpp"
#include "widgets/form_validate.hpp"
#include "widgets/form_widget.hpp"
#include "widgets/menu.hpp"
#include "widgets/panel.hpp"

namespace dyx::ui {
namespace {

using Kind = tui::KeyCode::Kind;
using state::View;
namespace msgs = state::msgs;

class Dispatcher {
 public:
  Dispatcher(state::AppState& app, Runtime& runtime) : app_(app), runtime_(runtime) {}

  KeyOutcome dispatch(const tui::KeyEvent& event) {
    const tui::KeyCode key = event.code;
    switch (key.kind) {
      case Kind::Up:
        if (view(View::Json)) app_.output_scroll = sat::sub<size_t>(app_.output_scroll, 1);
        else if (panel_focused()) forward_if_widget(key);
        else menu_move_up();
        break;
      case Kind::Down:
        if (view(View::Json)) {
          if (app_.output_scroll < max_output_scroll()) ++app_.output_scroll;
        } else if (panel_focused()) {
          forward_if_widget(key);
        } else {
          menu_move_down();
        }
        break;
      case Kind::Home:
        if (view(View::Json)) app_.output_scroll = 0;
        else if (panel_focused() && !form_editing()) forward_if_widget(key);
        break;
      case Kind::End:
        if (view(View::Json)) app_.output_scroll = max_output_scroll();
        else if (panel_focused() && !form_editing()) forward_if_widget(key);
        break;
      case Kind::PageUp:
      case Kind::PageDown: page(key); break;
      case Kind::Left:
      case Kind::Right:
      case Kind::Backspace:
        if (pane_keys_apply()) forward(key);
        break;
      case Kind::Tab: tab(); break;
      case Kind::Enter:
        if (panel_focused()) enter_in_pane();
        else open_selected_row();
        break;
      case Kind::Esc: return esc(), KeyOutcome::Continue;
      case Kind::Char: return character(key, event.modifiers);
      default: break;
    }
    return KeyOutcome::Continue;
  }

 private:
  bool view(View v) const { return app_.view == v; }
  bool panel_focused() const { return view(View::Panel) && app_.pane_focus; }
  bool pane_keys_apply() const { return panel_focused() && app_.pane_widget() != nullptr; }
  // The focused pane's form, if the pane shows one.
  widgets::FormWidget* pane_form() const {
    return pane_keys_apply() ? state::widget_as<widgets::FormWidget>(app_.pane_widget()) : nullptr;
  }
  bool form_editing() const {
    const widgets::FormWidget* form = pane_form();
    return form && form->form().editing;
  }
  bool confirmation_pending() const {
    const widgets::FormWidget* form = pane_form();
    return form && form->form().pending_confirm != widgets::Confirm::None;
  }

  void forward(tui::KeyCode key) { run_effects(app_, runtime_, app_.pane_widget()->on_key(key)); }
  void forward_if_widget(tui::KeyCode key) {
    if (app_.pane_widget()) forward(key);
  }

  // Counted in displayed rows, so End shows the last row of any answer in either wrap mode.
  size_t max_output_scroll() const { return sat::sub<size_t>(app_.output_row_count, app_.output_view_height); }

  void page(tui::KeyCode key) {
    const bool down = key.kind == Kind::PageDown;
    if (view(View::Json)) {
      const size_t height = app_.output_view_height;
      app_.output_scroll = down ? std::min(max_output_scroll(), sat::add(app_.output_scroll, height))
                                : sat::sub(app_.output_scroll, height);
    } else if (panel_focused()) {
      if (app_.panel && !form_editing()) forward_if_widget(key);
    } else if (down) {
      menu_page_down();
    } else {
      menu_page_up();
    }
  }

  void tab() {
    if (!view(View::Panel) || form_editing()) return;
    if (!app_.pane_focus) {
      app_.pane_focus = true;
    } else if (state::widget_as<widgets::PanelWidget>(app_.pane_widget())) {
      // A nested panel moves its own focus; the panel content keeps the keyboard.
      forward(tui::KeyCode::of(Kind::Tab));
    } else if (app_.panel) {
      app_.pane_focus = false;
    }
  }

  void esc() {
    // Judged before the form sees the key: a form that leaves a field or drops a confirmation keeps the view.
    const bool leave = !form_editing() && !confirmation_pending();
    if (state::Widget* widget = app_.pane_widget()) (void)widget->on_key(tui::KeyCode::of(Kind::Esc));
    if (leave) app_.view = View::Menu;
  }

  KeyOutcome character(tui::KeyCode key, tui::Modifiers modifiers) {
    if (key.ch == 'q') {
      if (!form_editing()) return KeyOutcome::Quit;
      forward(key);
    } else if (key.ch == 's' && modifiers.control) {
      if (widgets::FormWidget* form = pane_form()) form->commit_textarea();
    } else if (key.ch == 'r') {
      refresh(key);
    } else if (key.ch == 's') {
      if (pane_keys_apply()) {
        forward(key);
        submit_form();
      }
    } else if (key.ch == 'w') {
      if (view(View::Json)) app_.output_wrap = !app_.output_wrap;
      else if (pane_keys_apply()) forward(key);
    } else if (panel_focused()) {
      forward_if_widget(key);
      if (key.ch == 'S') submit_form();
    }
    return KeyOutcome::Continue;
  }

  // "s" or "S" on a form that is neither editing nor already submitting: validate, then submit.
  void submit_form() {
    widgets::FormWidget* widget = pane_form();
    if (widget == nullptr) return;
    widgets::FormState& form = widget->form();
    if (form.editing || form.submitting || !widgets::validate_form(form)) return;
    if (auto line = widgets::build_cmdline(form)) {
      run_effects(app_, runtime_, {state::effects::SubmitForm{std::move(*line), true}});
    }
  }

  // --- the navigation list ---

  void menu_move_up() {
    const size_t rows = nav::flatten_nodes(app_).size();
    size_t& s = app_.selected;
    size_t& t = app_.menu_offset;
    const size_t h = app_.menu_view_height;
    if (rows > 0 && s > 0) --s;
    if (s < t) {
      t = s;
    } else if (h > 0 && s >= t + h) {
      t = sat::sub(s, h - 1);
    }
  }

  void menu_move_down() {
    const size_t rows = nav::flatten_nodes(app_).size();
    size_t& s = app_.selected;
    const size_t h = app_.menu_view_height;
    if (rows == 0 || s + 1 >= rows) return;
    ++s;
    if (h > 0 && s >= app_.menu_offset + h) app_.menu_offset = sat::sub(s, h - 1);
  }

  void menu_page_up() {
    const size_t h = app_.menu_view_height;
    if (h == 0 || nav::flatten_nodes(app_).empty()) return;
    app_.selected = sat::sub(app_.selected, h);
    app_.menu_offset = sat::sub(app_.menu_offset, h);
  }

  void menu_page_down() {
    const size_t h = app_.menu_view_height;
    const size_t rows = nav::flatten_nodes(app_).size();
    if (h == 0 || rows == 0) return;
    app_.selected = std::min(rows - 1, app_.selected + h);
    app_.menu_offset = std::min(rows - 1, app_.menu_offset + h);
  }

  // --- opening and refreshing ---

  void send(state::AppMsg msg) { run_effects(app_, runtime_, app::update(app_, std::move(msg))); }

  // Sends the item message for an Item row and the child message for a Child row; headers and rows beyond
  // the list do nothing.
  template <class ItemMsg, class ChildMsg>
  void send_for_selected_row() {
    const auto& rows = nav::flatten_nodes(app_);
    if (app_.selected >= rows.size()) return;
    const state::FlatNode& row = rows[app_.selected];
    if (const auto* item = std::get_if<state::rows::Item>(&row)) {
      if (item->index < app_.config.menu.size()) send(ItemMsg{app_.config.menu[item->index]});
    } else if (const auto* child = std::get_if<state::rows::Child>(&row)) {
      // Copied before update runs: it may change the tree the row points into.
      send(ChildMsg{*child->value, nav::row_key(*child)});
    }
  }

  void open_selected_row() { send_for_selected_row<msgs::ActivateMenuItem, msgs::ActivateChild>(); }

  void refresh(tui::KeyCode key) {
    if (pane_keys_apply()) {
      state::Effects effects = app_.pane_widget()->on_key(key);
      const bool widget_used_key = !effects.empty();
      run_effects(app_, runtime_, std::move(effects));
      if (widget_used_key || form_editing()) return;
    }
    send_for_selected_row<msgs::RefreshMenuItem, msgs::RefreshChild>();
  }

  // A menu in the pane does not take Enter itself: its selected entry is activated instead.
  void enter_in_pane() {
    if (const auto* menu = state::widget_as<widgets::MenuWidget>(app_.pane_widget())) {
      const auto& entries = menu->config().menu;
      if (menu->selected() < entries.size()) send(msgs::ActivateMenuItem{entries[menu->selected()]});
      return;
    }
    forward_if_widget(tui::KeyCode::of(Kind::Enter));
  }

  state::AppState& app_;
  Runtime& runtime_;
};

}  // namespace

KeyOutcome dispatch_key(state::AppState& app, Runtime& runtime, const tui::KeyEvent& key) {
  return Dispatcher(app, runtime).dispatch(key);
}

}  // namespace dyx::ui
