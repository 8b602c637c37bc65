#include "ui/mouse_actions.hpp"

#include "ui/command_log_keys.hpp"
#include "ui/hit_test.hpp"
#include "ui/key_actions.hpp"
#include "ui/key_dispatch.hpp"

namespace dyx::ui {
namespace {

using Gesture = tui::MouseGesture::Kind;
using Target = Hit::Target;

// The pane widget answers the wheel itself, unless it takes typed text: then the wheel must not disturb it.
void wheel_pane(state::AppState& app, Runtime& runtime, int rows) {
  state::Widget* widget = app.pane_widget();
  if (widget == nullptr || widget->captures_text()) return;
  (void)run_key_result(app, runtime, widget->wheel(rows));
}

// The list moves its selection, as its arrow keys do; open details scroll their text.
void wheel_command_log(state::CommandLogView& log, int rows) {
  if (log.details) {
    log.details->view.scroll.scroll_by(rows);
  } else {
    log.list.scroll.select_by(rows);
  }
}

// A notch: `rows` down when positive.
void wheel(state::AppState& app, Runtime& runtime, const Hit& hit, int rows) {
  switch (hit.target) {
    case Target::Menu: return keys::select_by(app, rows);
    case Target::Output: return app.output.scroll.scroll_by(rows);
    case Target::CommandLog: return wheel_command_log(*app.command_log, rows);
    case Target::Content: return wheel_pane(app, runtime, rows);
    default: return;
  }
}

// The pane widget under the pointer is told where it was clicked, once it has the keyboard.
void click_pane(state::AppState& app, Runtime& runtime, const Hit& hit, const tui::MouseGesture& gesture) {
  app.pane_focus = app.panel.has_value();
  state::Widget* widget = app.pane_widget();
  if (app.pane_focus && widget) (void)run_key_result(app, runtime, widget->click(hit.area, gesture.column, gesture.row));
}

// A double click opens what the click chose, as Enter does there.
void open_on_double_click(state::AppState& app, Runtime& runtime, const tui::MouseGesture& gesture,
                          void (*open)(state::AppState&, state::KeyResult&)) {
  if (gesture.kind != Gesture::DoubleClick) return;
  state::KeyResult opened;
  open(app, opened);
  (void)run_key_result(app, runtime, std::move(opened));
}

void click(state::AppState& app, Runtime& runtime, const Hit& hit, const tui::MouseGesture& gesture) {
  const state::Widget* widget = app.pane_widget();
  // The pane keeps the keyboard while it takes typed text, as Tab leaves it then.
  const bool pane_holds_keyboard = app.pane_focus && widget && widget->captures_text();
  switch (hit.target) {
    case Target::Menu:
      if (!hit.row || pane_holds_keyboard) return;
      app.menu.selected = *hit.row;
      app.pane_focus = false;
      return open_on_double_click(app, runtime, gesture, keys::open_row);
    case Target::Content: return click_pane(app, runtime, hit, gesture);
    case Target::CommandLog:
      if (!hit.row) return;
      app.command_log->list.scroll.selected = *hit.row;
      return open_on_double_click(app, runtime, gesture, keys::open_command_details);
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
    case Gesture::WheelUp: return wheel(app, runtime, hit, -kWheelRows);
    case Gesture::WheelDown: return wheel(app, runtime, hit, kWheelRows);
    case Gesture::Click:
    case Gesture::DoubleClick: return click(app, runtime, hit, gesture);
  }
}

}  // namespace dyx::ui
