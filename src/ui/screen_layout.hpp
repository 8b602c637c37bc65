#pragma once
// Where each part of the screen lies: what draw_screen draws into, and what the mouse finds under the pointer.
#include "state/app_state.hpp"
#include "tui/rect.hpp"

namespace dyx::ui {

struct ScreenLayout {
  tui::Rect banner;
  tui::Rect body;
  tui::Rect status;  // empty without a status line
  tui::Rect footer;
  // The navigation list: the body in the menu view, the first part of the panel view; empty in other views.
  tui::Rect menu;
  // The panel view: the part its content takes.
  tui::Rect content;
};

ScreenLayout screen_layout(tui::Rect screen, const state::AppState& app);

}  // namespace dyx::ui
