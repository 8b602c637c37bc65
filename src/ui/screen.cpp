#include "ui/screen.hpp"

#include <array>

#include "platform/memory_release.hpp"
#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/layout.hpp"
#include "tui/paragraph.hpp"
#include "ui/key_hints.hpp"
#include "widgets/banner.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/menu_list.hpp"
#include "widgets/panel.hpp"
#include "widgets/split_panes.hpp"
#include "widgets/status_bar.hpp"

namespace dyx::ui {
namespace {

using tui::Constraint;
using tui::Rect;

void draw_message_box(tui::Frame& frame, Rect area, std::string title, std::vector<tui::Line> lines,
                      tui::Style border) {
  auto block = tui::Block().borders(tui::Borders::All).title(std::move(title)).border_style(border);
  frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)), area);
}

void draw_panel_content(tui::Frame& frame, Rect area, state::AppState& app) {
  state::PaneContent& content = app.panel->content;
  if (state::Widget* widget = content_widget(content)) {
    const bool focused = app.view == state::View::Panel && app.pane_focus;
    // A failed load of pane B leaves the content as it was; its error shows above it.
    if (app.panel->b.error) widgets::draw_error_over(frame, area, *app.panel->b.error, *widget, focused, app.tick);
    else widget->render(frame, area, focused, app.tick);
  } else if (auto* nested = std::get_if<std::unique_ptr<state::PanelState>>(&content)) {
    const state::PanelState& sub = **nested;
    widgets::draw_split_panes(frame, area, {widgets::PanelWidget::kTitleA, &sub.a},
                              {widgets::PanelWidget::kTitleB, &sub.b}, sub.layout, sub.ratio,
                              app.nested_focus_b);
  }
}

void draw_body(tui::Frame& frame, Rect body, state::AppState& app) {
  // The output view's row index is not kept for a view that is not shown: its text may be gone already.
  if (app.view != state::View::Json) app.output_rows = {};
  switch (app.view) {
    case state::View::Menu:
      app.menu_view_height = sat::sub<uint16_t>(body.height, 2);
      widgets::draw_menu(frame, body, app);
      break;
    case state::View::Welcome:
      draw_message_box(frame, body, "Welcome",
                       {tui::Line("Welcome! This is the DYX TUI demo."), tui::Line("Press esc to return to the menu.")},
                       tui::Style{}.with_fg(tui::colors::Orange));
      break;
    case state::View::Json: widgets::draw_json(frame, body, app); break;
    case state::View::Panel:
      if (!app.panel) {
        draw_message_box(frame, body, "Panel", {tui::Line("Panel not initialized")}, tui::Style{});
        break;
      }
      {
        const auto parts = widgets::split_by_panel(body, app.panel->layout, app.panel->ratio);
        // Paging and the moves keep the selection inside the list as drawn here, not as the menu view drew it.
        app.menu_view_height = sat::sub<uint16_t>(parts[0].height, 2);
        widgets::draw_menu(frame, parts[0], app);
        draw_panel_content(frame, parts[1], app);
      }
      break;
  }
}

}  // namespace

void draw_screen(tui::Frame& frame, state::AppState& app) {
  if (app.toast_text && app.tick >= app.toast_until) app.toast_text.reset();

  const Rect screen = frame.area();
  const bool status_line = app.status.has_value() && screen.height >= 6;
  const uint16_t banner = app.banner_height == 0 ? 1 : app.banner_height;
  std::vector<Constraint> constraints{Constraint::length(banner), Constraint::min(0), Constraint::length(1)};
  if (status_line) constraints.push_back(Constraint::length(1));
  const auto regions = tui::split(screen, tui::Direction::Vertical, constraints);

  widgets::draw_banner(frame, regions[0], app);
  draw_body(frame, regions[1], app);

  const std::string hint = key_hint(app);
  if (status_line) {
    widgets::draw_status(frame, regions[2], app);
    frame.render_widget(tui::Paragraph({tui::Line::styled(hint, tui::Style{}.with_fg(tui::colors::DarkGray))}),
                        regions[3]);
  } else {
    widgets::draw_footer_combined(frame, regions[2], app, hint);
  }
  // After a big answer was replaced or the screen shrank, once per frame at most.
  platform::release_memory_if_due();
}

}  // namespace dyx::ui
