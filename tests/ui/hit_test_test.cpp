/*
 * Checks hit_test against the layout from screen_layout on a 60x20 screen with a 4-row banner. The
 * target and menu row found at a pointer position must match what draw_screen painted at that row,
 * including in a scrolled list and in each view's panes and bars.
 */
#include "ui/hit_test.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "ui/screen.hpp"
#include "widgets/panel.hpp"

namespace dyx::ui {
namespace {

using Target = Hit::Target;

// Builds a flat menu of "Item N" entries with ids itemN and a 4-row banner.
state::AppState menu_of(size_t items) {
  state::AppState app;
  app.banner_height = 4;
  for (size_t i = 0; i < items; ++i) {
    model::MenuItem item;
    item.id = "item" + std::to_string(i);
    item.title = "Item " + std::to_string(i);
    app.config.menu.push_back(item);
  }
  return app;
}

// Renders the whole screen into a buffer and returns its text rows, so hits can be compared with
// what was drawn.
std::vector<std::string> draw(state::AppState& app, uint16_t width, uint16_t height) {
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  tui::Frame frame(buffer);
  draw_screen(frame, app);
  return buffer.lines();
}

// Every screen row of a scrolled list: the row a click finds is the one drawn there.
TEST(HitTest, MenuRowsAreTheOnesDrawnUnderThePointer) {
  for (const state::View view : {state::View::Menu, state::View::Panel}) {
    state::AppState app = menu_of(40);
    app.view = view;
    if (view == state::View::Panel) app.panel.emplace();
    // Scrolled: row 5 is at the top of the list, so each hit's row number must include the offset.
    app.menu.selected = 30;
    app.menu.offset = 5;
    const auto rows = draw(app, 60, 20);
    const ScreenLayout layout = screen_layout({0, 0, 60, 20}, app);
    size_t seen = 0;
    for (uint16_t y = 0; y < 20; ++y) {
      const Hit hit = hit_test(layout, app, 2, y);
      if (!hit.row) continue;
      ++seen;
      EXPECT_EQ(hit.target, Target::Menu);
      // The trailing space keeps "Item 3" from matching a row that shows "Item 30".
      EXPECT_NE(rows[y].find("Item " + std::to_string(*hit.row) + " "), std::string::npos) << rows[y];
    }
    // 20 rows, less 4 for the banner, 1 for the footer and 2 for the list's top and bottom
    // borders, leaves 13 list rows.
    EXPECT_EQ(seen, size_t(20 - 4 - 1 - 2)) << "every row of the list, no border";
    // x 0 is the left border and y 4 the top border, the first row after the banner; neither is a
    // list row.
    EXPECT_FALSE(hit_test(layout, app, 0, 6).row) << "the left border";
    EXPECT_FALSE(hit_test(layout, app, 2, 4).row) << "the top border";
  }
  state::AppState short_list = menu_of(2);
  const ScreenLayout layout = screen_layout({0, 0, 60, 20}, short_list);
  // The first row is drawn at y 5, so y 6 is row 1.
  EXPECT_EQ(hit_test(layout, short_list, 2, 6).row, 1u);
  const Hit below = hit_test(layout, short_list, 2, 7);
  EXPECT_EQ(below.target, Target::Menu);
  // A point inside the list box but past its entries still targets the menu, with no row.
  EXPECT_FALSE(below.row) << "below the last row";
}

TEST(HitTest, ViewsPanesAndBars) {
  state::AppState json = menu_of(1);
  json.view = state::View::Json;
  json.status = "busy";
  state::AppState panel = menu_of(1);
  panel.view = state::View::Panel;
  panel.panel.emplace();
  state::AppState nested = menu_of(1);
  nested.view = state::View::Panel;
  nested.panel.emplace();
  state::PanelState sub;
  sub.layout = model::PanelLayout::Vertical;
  nested.panel->content = widgets::PanelWidget::from_panel_state(std::move(sub));
  state::AppState log = menu_of(1);
  log.view = state::View::CommandLog;
  log.command_log.emplace();

  struct Case {
    const state::AppState* app;
    uint16_t x, y;
    Target target;
  };
  // 60x20: banner rows 0-3, body 4-18 (4-17 with a status line), footer 19.
  const std::vector<Case> cases = {
      {&json, 10, 1, Target::Banner},   {&json, 10, 10, Target::Output}, {&json, 10, 18, Target::Status},
      {&json, 10, 19, Target::Footer},  {&panel, 10, 10, Target::Menu},  {&panel, 45, 10, Target::Content},
      {&nested, 45, 6, Target::Content}, {&nested, 45, 16, Target::Content}, {&log, 10, 10, Target::CommandLog},
      {&log, 10, 1, Target::Banner},
  };
  for (const Case& c : cases) {
    // Each case builds its own layout because the status line and the panel change where the bars
    // and panes fall.
    const ScreenLayout layout = screen_layout({0, 0, 60, 20}, *c.app);
    EXPECT_EQ(hit_test(layout, *c.app, c.x, c.y).target, c.target) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace dyx::ui
