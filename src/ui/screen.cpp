/*
 * Draws a whole frame from the application state: screen_layout splits the area, then the banner,
 * the body of the current view, the help overlay when it is open, the status line and the footer
 * hints are drawn in that order. Drawing also writes back into the state: the menu's viewport
 * height comes from the rows available in the menu and panel views, and the output row index is
 * cleared whenever the output view is not shown. A memory release is tried at the end of each
 * frame.
 */
#include "ui/screen.hpp"

#include "platform/memory_release.hpp"
#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/error_look.hpp"
#include "tui/paragraph.hpp"
#include "ui/key_hints.hpp"
#include "ui/key_table.hpp"
#include "ui/screen_layout.hpp"
#include "widgets/banner.hpp"
#include "widgets/command_log.hpp"
#include "widgets/help_overlay.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/menu_list.hpp"
#include "widgets/split_panes.hpp"
#include "widgets/status_bar.hpp"

namespace dyx::ui {
namespace {

using tui::Rect;

void draw_message_box(tui::Frame& frame, Rect area, std::string title, std::vector<tui::Line> lines,
                      tui::Style border) {
  auto block = tui::Block().borders(tui::Borders::All).title(std::move(title)).border_style(border);
  frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)), area);
}

std::vector<tui::Line> welcome_lines(const state::AppState& app, bool colors) {
  std::vector<tui::Line> lines{tui::Line("Welcome! This is the DYX TUI demo."),
                               tui::Line("Press esc to return to the menu.")};
  // With a configuration error, the welcome box adds the error in the error style, passed to
  // error_text along with whether the frame has colors.
  if (app.config_error) {
    lines.emplace_back("");
    lines.emplace_back("The configuration could not be used, so the menu is empty:");
    lines.push_back(tui::Line::styled(tui::error_text(*app.config_error, colors), tui::kErrorStyle));
    lines.emplace_back("Run \"dyx-tui --check\" for the full list.");
  }
  return lines;
}

void draw_panel_content(tui::Frame& frame, const ScreenLayout& layout, state::AppState& app) {
  state::Widget* widget = app.pane_widget();
  if (!widget) return;
  // The content is drawn as focused only in the panel view, while the pane has the keyboard.
  const bool focused = app.view == state::View::Panel && app.pane_focus;
  // A failed load of pane B leaves the content as it was; its error shows above it.
  if (app.panel->b.error) {
    widgets::draw_error_over(frame, layout.content, *app.panel->b.error, *widget, focused, app.tick);
  } else {
    widget->render(frame, layout.content, focused, app.tick);
  }
}

void draw_body(tui::Frame& frame, const ScreenLayout& layout, state::AppState& app) {
  const Rect body = layout.body;
  // The output view's row index is not kept for a view that is not shown: its text may be gone already.
  if (app.view != state::View::Json) app.output_rows = {};
  switch (app.view) {
    case state::View::Menu:
      // Two rows less than the body; sat::sub stops at zero, so a body of height 1 gives a
      // viewport of 0 rather than wrapping around.
      app.menu.viewport = sat::sub<uint16_t>(body.height, 2);
      widgets::draw_menu(frame, body, app);
      break;
    case state::View::Welcome:
      draw_message_box(frame, body, "Welcome", welcome_lines(app, frame.colors()), tui::Style{}.with_fg(tui::colors::Orange));
      break;
    case state::View::Json:
      widgets::draw_json(frame, body, {app.error_text, app.output_text}, app.output, app.output_rows);
      break;
    case state::View::CommandLog:
      if (app.command_log) widgets::draw_command_log(frame, body, *app.command_log);
      break;
    case state::View::Panel:
      if (!app.panel) {
        draw_message_box(frame, body, "Panel", {tui::Line("Panel not initialized")}, tui::Style{});
        break;
      }
      // Paging and the moves keep the selection inside the list as drawn here, not as the menu view drew it.
      app.menu.viewport = sat::sub<uint16_t>(layout.menu.height, 2);
      widgets::draw_menu(frame, layout.menu, app);
      draw_panel_content(frame, layout, app);
      break;
  }
}

}  // namespace

void draw_screen(tui::Frame& frame, state::AppState& app) {
  const ScreenLayout layout = screen_layout(frame.area(), app);
  widgets::draw_banner(frame, layout.banner, app);
  draw_body(frame, layout, app);
  if (app.help_open) {
    // Drawn over the body after it, titled with the context beneath the help, since current_keys
    // is asked with under_help.
    widgets::draw_help(frame, layout.body, state::key_context_title(current_keys(app, true).context), help_rows(app),
                      app.help);
  }

  // Computed whether or not there is a status line; the spare hints are fitted to the footer width
  // after the main text.
  const KeyHints hints = key_hints(app);
  // With a status line, the hints get the footer row to themselves; without one,
  // draw_footer_combined gets both the state and the hints for that single row.
  if (!layout.status.empty()) {
    widgets::draw_status(frame, layout.status, app);
    const std::string hint = widgets::fitted_hint(hints.text, {hints.spare.begin(), hints.spare.end()}, layout.footer.width);
    frame.render_widget(tui::Paragraph({tui::Line::styled(hint, tui::Style{}.with_fg(tui::colors::DarkGray))}),
                        layout.footer);
  } else {
    widgets::draw_footer_combined(frame, layout.footer, app, hints.text, hints.spare);
  }
  // After a big answer was replaced or the screen shrank, once per frame at most.
  platform::release_memory_if_due();
}

}  // namespace dyx::ui
