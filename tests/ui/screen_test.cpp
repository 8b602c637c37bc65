/*
 * Draws the whole screen into fixed-size buffers and checks the rows draw_screen produces: the
 * banner and its rule, the bordered body, the optional status line and the footer. Each test
 * builds its state from base_state and draws it. It then reads the rows back as strings or reads
 * app.menu.viewport, which drawing the menu view sets to the list's visible height. Further tests
 * cover how the panel view splits the menu and the pane, how errors show in panes, and the welcome
 * view's configuration error.
 */
#include "ui/screen.hpp"

#include <gtest/gtest.h>

#include "tui/buffer.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/panel.hpp"

namespace dyx::ui {
namespace {

// Uses a fresh buffer on each call, so nothing from an earlier draw remains; passing colors as
// false draws without colours.
std::vector<std::string> draw(state::AppState& app, uint16_t width, uint16_t height, bool colors = true) {
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  tui::Frame frame(buffer, colors);
  draw_screen(frame, app);
  return buffer.lines();
}

// Three logo lines plus the rule fill a banner of height 4, rows 0 to 3.
state::AppState base_state() {
  state::AppState app;
  app.logo_lines = {"", "dyx-tui", ""};
  app.banner_height = 4;
  return app;
}

TEST(Screen, RegionsFollowTheBannerAndTheStatusLine) {
  state::AppState app = base_state();
  auto rows = draw(app, 60, 20);
  std::string rule;
  for (int i = 0; i < 60; ++i) rule += "─";
  // On a 60x20 screen the banner ends with the rule on row 3, the body's box spans rows 4 to 18
  // and the footer is row 19.
  EXPECT_EQ(rows[3], rule);
  EXPECT_TRUE(rows[4].starts_with("┌Menu")) << rows[4];
  EXPECT_TRUE(rows[18].starts_with("└")) << rows[18];
  EXPECT_TRUE(rows[19].starts_with("↑/↓ select • Enter open")) << rows[19];
  // The 15 body rows, less the two border rows, leave 13 visible entries.
  EXPECT_EQ(app.menu.viewport, 13);

  app.status = "Running: x";
  rows = draw(app, 60, 20);
  // The status takes row 18 away from the body, so the body shrinks to 14 rows and the viewport to
  // 12.
  EXPECT_TRUE(rows[18].find("Running: x") != std::string::npos) << rows[18];
  EXPECT_TRUE(rows[19].starts_with("↑/↓ select")) << rows[19];
  EXPECT_EQ(app.menu.viewport, 12);
}

TEST(Screen, StatusLineNeedsSixRows) {
  for (uint16_t height : {5, 6}) {
    state::AppState app = base_state();
    app.banner_height = 1;
    app.status = "busy";
    const auto rows = draw(app, 40, height);
    // The status counts as separate when it sits on the row just above the footer; the test
    // expects that only from height 6.
    const bool separate = rows[height - 2].find("busy") != std::string::npos;
    EXPECT_EQ(separate, height >= 6) << height;
  }
}

TEST(Screen, BodyHeightGivesTheMenuViewHeight) {
  struct Case {
    uint16_t banner, height, expected;
  };
  // For a 4-row banner at height 15: 15 - 4 - 1 footer row = 10 body rows, less 2 border rows = 8.
  // At height 6 no list rows are left and the viewport is 0.
  for (const Case c : {Case{4, 15, 8}, Case{4, 6, 0}, Case{0, 14, 10}}) {
    state::AppState app = base_state();
    app.banner_height = c.banner;
    draw(app, 40, c.height);
    EXPECT_EQ(app.menu.viewport, c.expected) << c.banner << "/" << c.height;
  }
  // A viewport set before drawing another view must stay as it was.
  state::AppState app = base_state();
  app.menu.viewport = 7;
  app.view = state::View::Json;
  draw(app, 40, 20);
  EXPECT_EQ(app.menu.viewport, 7) << "only the menu view records it";
}

TEST(Screen, ViewsDrawTheirBodies) {
  state::AppState app = base_state();
  app.view = state::View::Welcome;
  auto rows = draw(app, 50, 12);
  EXPECT_TRUE(rows[4].starts_with("┌Welcome")) << rows[4];
  EXPECT_TRUE(rows[5].starts_with("│Welcome! This is the DYX TUI demo.")) << rows[5];
  EXPECT_TRUE(rows[6].starts_with("│Press esc to return to the menu.")) << rows[6];

  app.view = state::View::Panel;
  rows = draw(app, 50, 12);
  EXPECT_TRUE(rows[4].starts_with("┌Panel")) << rows[4];
  EXPECT_TRUE(rows[5].starts_with("│Panel not initialized")) << rows[5];

  app.view = state::View::Json;
  rows = draw(app, 50, 12);
  EXPECT_TRUE(rows[4].starts_with("┌JSON Output")) << rows[4];
  // At height 12 the footer is row 11, where the JSON view shows its scrolling keys.
  EXPECT_TRUE(rows[11].starts_with("↑/↓ scroll • PgUp/PgDn • Home/End")) << rows[11];
}

// The configuration's error on the welcome view: red, and without colours marked as the other error lines are.
TEST(Screen, TheConfigurationErrorIsMarkedWithoutColours) {
  state::AppState app = base_state();
  app.view = state::View::Welcome;
  app.config_error = "nav.yaml:2:3: error: bad";
  EXPECT_TRUE(draw(app, 50, 14)[9].starts_with("│nav.yaml:2:3: error: bad ")) << draw(app, 50, 14)[9];
  // Without colours the error is prefixed with "! " so that it still stands out.
  EXPECT_TRUE(draw(app, 50, 14, false)[9].starts_with("│! nav.yaml:2:3: error: bad ")) << draw(app, 50, 14, false)[9];
}

TEST(Screen, PanelSplitsMenuAndContentByRatio) {
  state::AppState app = base_state();
  app.view = state::View::Panel;
  app.panel.emplace();
  app.panel->ratio = model::PanelRatio::OneToThree;
  app.panel->content = std::unique_ptr<state::Widget>(widgets::JsonViewerWidget::from_text("Pane B", "{}"));
  auto rows = draw(app, 80, 12);
  EXPECT_TRUE(rows[4].starts_with("┌Menu")) << rows[4];
  // The ┐ glyph is three bytes in UTF-8, so a pane title three bytes after it means pane B's
  // border starts in the column right after the menu's 20 columns.
  EXPECT_EQ(rows[4].find("┌Pane B"), rows[4].find("┐") + 3) << "the menu takes a quarter: 20 columns\n" << rows[4];

  state::PanelState nested;
  nested.a.set_error("boom\nsecond\x1b[31m line\n");
  nested.b.set_text("line 1\r\nline 2\n");
  app.panel->content = widgets::PanelWidget::from_panel_state(std::move(nested));
  rows = draw(app, 80, 12);
  EXPECT_NE(rows[4].find("┌Pane B.A"), std::string::npos) << rows[4];
  EXPECT_NE(rows[4].find("┌Pane B.B"), std::string::npos) << rows[4];
  // Each line of an error on its own row, control characters dropped.
  EXPECT_NE(rows[5].find("││boom    "), std::string::npos) << rows[5];
  // The escape byte is dropped, but the "[31m" after it stays as plain text; the trailing newline
  // leaves an empty row 7.
  EXPECT_NE(rows[6].find("││second[31m line    "), std::string::npos) << rows[6];
  EXPECT_NE(rows[7].find("││        "), std::string::npos) << rows[7];
  // The second pane's CRLF text shows as two rows, with the carriage return removed.
  EXPECT_NE(rows[5].find("│line 1"), std::string::npos) << rows[5];
  EXPECT_NE(rows[6].find("│line 2"), std::string::npos) << rows[6];
}

// A failed load of pane B keeps what the pane shows and puts the error above it: a third of the pane at most.
TEST(Screen, PaneBErrorShowsAboveTheContent) {
  state::AppState app = base_state();
  app.view = state::View::Panel;
  app.panel.emplace();
  app.panel->ratio = model::PanelRatio::OneToThree;
  app.panel->content = std::unique_ptr<state::Widget>(widgets::JsonViewerWidget::from_text("Pane B", "{}"));
  app.panel->b.set_error("Command failed: app x\nexample-app: \x1b[31mno\nthird\nfourth");
  auto rows = draw(app, 80, 16);
  // The error starts on the body's top row, right after the menu's corner, with no border of its
  // own.
  EXPECT_NE(rows[4].find("┐Command failed: app x"), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find("│example-app: [31mno"), std::string::npos) << "control characters dropped\n" << rows[5];
  EXPECT_NE(rows[6].find("│third"), std::string::npos) << rows[6];
  // At height 16 the body has 11 rows, and a third of that is 3. So the error takes rows 4 to 6,
  // "fourth" is not shown, and the pane's box starts at row 7.
  EXPECT_NE(rows[7].find("│┌Pane B"), std::string::npos) << "three rows of eleven\n" << rows[7];
  EXPECT_NE(rows[8].find("││{}"), std::string::npos) << rows[8];

  app.panel->b.error.reset();
  rows = draw(app, 80, 16);
  // With the error gone, the pane's box moves back up to row 4.
  EXPECT_NE(rows[4].find("┐┌Pane B"), std::string::npos) << rows[4];
}

// The list keeps the selection in sight where the panel view draws it, which can be lower than the menu view.
TEST(Screen, PanelViewRecordsTheHeightOfItsList) {
  state::AppState app = base_state();
  for (int i = 0; i < 40; ++i) {
    model::MenuItem entry;
    entry.id = "i" + std::to_string(i);
    entry.title = "Item " + std::to_string(i);
    app.config.menu.push_back(entry);
  }
  app.view = state::View::Panel;
  app.panel.emplace();
  app.panel->layout = model::PanelLayout::Vertical;
  app.menu.selected = 14;
  const auto rows = draw(app, 80, 30);
  // In the vertical layout at height 30 the list shows 10 entries, fewer than the full-body menu
  // view would.
  EXPECT_EQ(app.menu.viewport, 10);
  EXPECT_TRUE(rows[4].starts_with("┌Menu")) << rows[4];
  // Selection 14 is kept in sight as the last of ten visible rows, so entries 5 to 14 are shown.
  EXPECT_TRUE(rows[14].starts_with("│> Item 14")) << rows[14];
}

}  // namespace
}  // namespace dyx::ui
