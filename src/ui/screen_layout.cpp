/*
 * Splits the screen into rows for the banner, the body, the footer and an optional status line,
 * and in the panel view splits the body again into the menu and content parts.
 */
#include "ui/screen_layout.hpp"

#include <vector>

#include "tui/layout.hpp"
#include "widgets/split_panes.hpp"

namespace dyx::ui {

ScreenLayout screen_layout(tui::Rect screen, const state::AppState& app) {
  ScreenLayout layout;
  // The status line is kept only when there is a status to show and the screen has at least six
  // rows.
  const bool status_line = app.status.has_value() && screen.height >= 6;
  // A banner height of 0 still gets one row.
  const uint16_t banner = app.banner_height == 0 ? 1 : app.banner_height;
  std::vector<tui::Constraint> constraints{tui::Constraint::length(banner), tui::Constraint::min(0),
                                           tui::Constraint::length(1)};
  if (status_line) constraints.push_back(tui::Constraint::length(1));
  const auto regions = tui::split(screen, tui::Direction::Vertical, constraints);
  layout.banner = regions[0];
  layout.body = regions[1];
  if (status_line) {
    layout.status = regions[2];
    layout.footer = regions[3];
  } else {
    layout.footer = regions[2];
  }

  if (app.view == state::View::Menu) layout.menu = layout.body;
  if (app.view != state::View::Panel || !app.panel) return layout;
  const auto parts = widgets::split_by_panel(layout.body, app.panel->layout, app.panel->ratio);
  layout.menu = parts[0];
  layout.content = parts[1];
  return layout;
}

}  // namespace dyx::ui
