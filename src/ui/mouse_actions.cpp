#include "ui/mouse_actions.hpp"

#include "ui/hit_test.hpp"
#include "ui/key_actions.hpp"
#include "ui/key_dispatch.hpp"

namespace dyx::ui {
namespace {

using Gesture = tui::MouseGesture::Kind;
using Target = Hit::Target;

// The pane widget scrolls by its own arrow keys, unless it takes typed text: then the wheel must not disturb it.
void wheel_pane(state::AppState& app, Runtime& runtime, bool down) {
  state::Widget* widget = app.pane_widget();
  if (widget == nullptr || widget->captures_text()) return;
  const tui::KeyEvent key{tui::KeyCode::of(down ? tui::KeyCode::Kind::Down : tui::KeyCode::Kind::Up), {}};
  for (int i = 0; i < kWheelRows && app.pane_widget() == widget; ++i) {
    (void)run_key_result(app, runtime, widget->on_key(key));
  }
}

void wheel(state::AppState& app, Runtime& runtime, const Hit& hit, bool down) {
  for (int i = 0; i < kWheelRows; ++i) {
    state::KeyResult unused;
    switch (hit.target) {
      case Target::Menu: down ? keys::select_down(app, unused) : keys::select_up(app, unused); break;
      case Target::Output: down ? app.output.scroll.scroll_down() : app.output.scroll.scroll_up(); break;
      case Target::Content: return wheel_pane(app, runtime, down);
      default: return;
    }
  }
}

// The pane widget under the pointer is told where it was clicked, once it has the keyboard.
void click_pane(state::AppState& app, Runtime& runtime, const Hit& hit, const tui::MouseGesture& gesture) {
  app.pane_focus = app.panel.has_value();
  state::Widget* widget = app.pane_widget();
  if (app.pane_focus && widget) (void)run_key_result(app, runtime, widget->click(hit.area, gesture.column, gesture.row));
}

void click(state::AppState& app, Runtime& runtime, const Hit& hit, const tui::MouseGesture& gesture) {
  const bool twice = gesture.kind == Gesture::DoubleClick;
  const state::Widget* widget = app.pane_widget();
  // The pane keeps the keyboard while it takes typed text, as Tab leaves it then.
  const bool pane_holds_keyboard = app.pane_focus && widget && widget->captures_text();
  switch (hit.target) {
    case Target::Menu:
      if (!hit.menu_row || pane_holds_keyboard) return;
      app.menu.selected = *hit.menu_row;
      app.pane_focus = false;
      if (twice) {
        state::KeyResult opened;
        keys::open_row(app, opened);
        (void)run_key_result(app, runtime, std::move(opened));
      }
      return;
    case Target::Content: return click_pane(app, runtime, hit, gesture);
    default: return;
  }
}

}  // namespace

void apply_gesture(state::AppState& app, Runtime& runtime, const ScreenLayout& layout,
                   const tui::MouseGesture& gesture) {
  // Like any key, a click closes the help.
  if (app.help_open) {
    app.help_open = false;
    return;
  }
  const Hit hit = hit_test(layout, app, gesture.column, gesture.row);
  switch (gesture.kind) {
    case Gesture::WheelUp: return wheel(app, runtime, hit, false);
    case Gesture::WheelDown: return wheel(app, runtime, hit, true);
    case Gesture::Click:
    case Gesture::DoubleClick: return click(app, runtime, hit, gesture);
  }
}

}  // namespace dyx::ui
