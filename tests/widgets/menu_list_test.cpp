/*
 * Checks draw_menu, which renders the configured menu of an AppState as a box titled "Menu", with
 * load states, spinners, errors and nested children as rows. Each test builds an AppState and
 * draws it through a Screen, which clears its buffer first. It then compares the buffer's lines
 * with rows built by boxed and inside, which pad every row to 48 cells. Further checks read single
 * cells for their colour and confirm that drawing never writes the clamped offset back into the
 * state.
 */
#include "widgets/menu_list.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"
#include "tui/unicode.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;

constexpr uint16_t kWidth = 48;

// The id is copied before the same string is moved into the title, so both fields end up equal;
// moving first would leave the id with a moved-from value.
model::MenuItem item(std::string id, std::optional<std::string> widget = std::nullopt) {
  model::MenuItem m;
  m.id = id;
  m.title = std::move(id);
  m.widget = std::move(widget);
  return m;
}

// A content row of the box: the text padded to the inner width, between the side borders.
std::string inside(const std::string& text) {
  // Two cells go to the side borders, and display_width counts cells rather than bytes; "> plain",
  // for example, is 7 cells and gets 39 spaces.
  return "│" + text + std::string(kWidth - 2 - tui::display_width(text), ' ') + "│";
}

// The whole box: "Menu" in the top border, the rows, the bottom border.
Rows boxed(const Rows& rows) {
  std::string top = "┌Menu", bottom = "└";
  // "┌Menu" takes five cells and "┐" one, so the top needs 42 dashes; the bottom needs 46 between
  // its corners.
  for (int i = 0; i < kWidth - 6; ++i) top += "─";
  for (int i = 0; i < kWidth - 2; ++i) bottom += "─";
  Rows out{top + "┐"};
  for (const std::string& row : rows) out.push_back(inside(row));
  out.push_back(bottom + "┘");
  return out;
}

struct Screen {
  tui::Buffer buffer;
  // The height includes both border rows, so Screen(16) leaves 14 content rows.
  explicit Screen(uint16_t height, uint16_t width = kWidth) : buffer(tui::Rect{0, 0, width, height}) {}
  Rows draw(const state::AppState& app) {
    // Clearing first keeps cells of an earlier, longer drawing from surviving in a reused Screen.
    buffer.reset();
    tui::Frame frame(buffer);
    draw_menu(frame, buffer.area(), app);
    return buffer.lines();
  }
};

// Every kind of row: a header, plain and expandable items in each load state, and children two deep.
state::AppState every_row_kind() {
  state::AppState app;
  auto kept = item("kept", "lazy_items");
  kept.initial_text = "Open me";
  auto on_enter = item("enter", "autoload_items");
  on_enter.expand_on_enter = true;
  app.config.menu = {item("Section", "header"),
                     item("plain"),
                     item("lazy", "lazy_items"),
                     kept,
                     item("idle", "lazy_items"),
                     item("auto", "autoload_items"),
                     on_enter,
                     item("later", "autoload_items"),
                     item("busy", "autoload_items")};
  // Node keys are "menu:" plus the item id. Children add "/" and their id, or "/#" and their index
  // when they have no id; "menu:auto/#2" names the third child, which has no id.
  app.loading = {"menu:lazy", "menu:busy"};
  app.expanded = {"menu:lazy", "menu:auto", "menu:auto/#2"};
  // Any children vector, here one number, marks the item as loaded while it stays collapsed.
  app.children["menu:kept"] = {Json(1)};
  app.children["menu:auto"] = {
      Json{{"title", "web"}},
      Json{{"id", "db"}, {"title", "DB"}, {"widget", "autoload_items"}},
      Json{{"name", "deep"}, {"widget", "lazy_items"}, {"initial_text", "Hint"}},
  };
  app.children["menu:auto/db"] = {};
  app.children["menu:auto/#2"] = {Json(42)};
  app.node_errors["menu:idle"] = "Command failed: app idle";
  // Index 1 is "plain", because the header counts as a row for the selection.
  app.selected = 1;
  return app;
}

TEST(DrawMenu, EveryRowKind) {
  state::AppState app = every_row_kind();
  Screen screen(16);
  // An expanded lazy item that is still loading has no child rows. Children take their title from
  // "title" or "name" and show bare values as bullets. An autoload item without children reads
  // "(auto)", or "(press Enter)" with expand_on_enter.
  EXPECT_EQ(screen.draw(app), boxed({
                                  "  Section",
                                  "> plain",
                                  "  ▾ lazy (⠋ loading) — Press Enter to load",
                                  "  ▸ kept (loaded) — Open me",
                                  "  ▸ idle — Press Enter to load",
                                  "    ! Command failed: app idle",
                                  "  ▾ auto (auto-loaded)",
                                  "    • web",
                                  "    ▸ DB (auto-loaded)",
                                  "    ▾ deep (loaded) — Hint",
                                  "      • 42",
                                  "  ▸ enter (press Enter)",
                                  "  ▸ later (auto)",
                                  "  ▸ busy (⠋ loading)",
                              }));
  // Headers are yellow from the prefix on; other rows keep the default colour.
  EXPECT_EQ(screen.buffer.at(1, 1).fg, tui::colors::Yellow);
  // at takes the column, then the row: (3, 1) is past the header's two-space prefix, (3, 2) is on
  // the selected row, and (5, 6) is the "!" of the error row.
  EXPECT_EQ(screen.buffer.at(3, 1).fg, tui::colors::Yellow);
  EXPECT_EQ(screen.buffer.at(3, 2).fg, tui::Color::reset());
  EXPECT_EQ(screen.buffer.at(5, 6).fg, tui::colors::Red) << "a load error";
}

TEST(DrawMenu, SpinnerFollowsTheTick) {
  state::AppState app = every_row_kind();
  Screen screen(16);
  // Tick 6 shows the same frame as tick 0, so the frames repeat as the tick grows.
  for (auto [tick, frame] : {std::pair<uint64_t, std::string>{1, "⠙"}, {5, "⠇"}, {6, "⠋"}}) {
    app.tick = tick;
    const Rows rows = screen.draw(app);
    // rows[3] is the third content row after the top border; rows[14] is the last one.
    EXPECT_EQ(rows[3], inside("  ▾ lazy (" + frame + " loading) — Press Enter to load")) << tick;
    EXPECT_EQ(rows[14], inside("  ▸ busy (" + frame + " loading)")) << tick;
  }
}

TEST(DrawMenu, LoadingWinsOverLoadedChildren) {
  state::AppState app;
  app.config.menu = {item("lazy", "lazy_items"), item("auto", "autoload_items")};
  app.children["menu:lazy"] = {};
  app.children["menu:auto"] = {};
  Screen screen(4);
  // Even an empty children vector counts as loaded, and the lazy hint stays; the loading set then
  // replaces both markers with the spinner.
  EXPECT_EQ(screen.draw(app), boxed({"> ▸ lazy (loaded) — Press Enter to load", "  ▸ auto (auto-loaded)"}));
  app.loading = {"menu:lazy", "menu:auto"};
  EXPECT_EQ(screen.draw(app), boxed({"> ▸ lazy (⠋ loading) — Press Enter to load", "  ▸ auto (⠋ loading)"}));
}

TEST(DrawMenu, ViewportStartsAtTheClampedOffsetAndShowsTheSelection) {
  state::AppState app;
  for (int i = 0; i < 10; ++i) app.config.menu.push_back(item("item" + std::to_string(i)));
  struct Case {
    size_t offset;
    size_t selected;
    uint16_t height;
    Rows rows;
  };
  // Height 5 gives three rows, so offset 9 clamps to 7 (ten items minus three rows). With height
  // 14 all ten rows fit, the offset clamps to 0 and two blank rows remain.
  const std::vector<Case> cases{
      {2, 3, 5, {"  item2", "> item3", "  item4"}},
      {9, 8, 5, {"  item7", "> item8", "  item9"}},
      {40,
       0,
       14,
       {"> item0", "  item1", "  item2", "  item3", "  item4", "  item5", "  item6", "  item7", "  item8", "  item9",
        "", ""}},
      // The selection outside the window (drawn lower than when the offset was set) moves the window.
      {0, 6, 5, {"  item4", "  item5", "> item6"}},
      {5, 1, 5, {"> item1", "  item2", "  item3"}},
      // A selection beyond the rows leaves the clamped offset alone.
      {2, 12, 5, {"  item2", "  item3", "  item4"}},
  };
  for (const Case& c : cases) {
    app.menu_offset = c.offset;
    app.selected = c.selected;
    Screen screen(c.height);
    EXPECT_EQ(screen.draw(app), boxed(c.rows)) << c.offset << " " << c.selected;
    // draw_menu reads a const state, so a clamped or moved offset only shapes the drawing, and
    // menu_offset keeps its value.
    EXPECT_EQ(app.menu_offset, c.offset);
  }
}

// A huge title costs what the row shows, and its control characters never reach a cell.
TEST(DrawMenu, HugeTitlesAreCutToTheRow) {
  state::AppState app;
  app.config.menu = {item("l", "lazy_items")};
  // The first child has a title of over a million characters that starts with control bytes; the
  // second child has only an id.
  app.children["menu:l"] = {Json{{"title", "\x1b]0;x\x07" "big " + std::string(1 << 20, 'x')}}, Json{{"id", "b"}}};
  app.expanded.insert("menu:l");
  Screen screen(4);
  const Rows rows = screen.draw(app);
  // Borders, the four-cell indent, the bullet and the kept prefix take 16 cells, and the control
  // bytes take none, so 32 x's fill the rest.
  EXPECT_EQ(rows[2], inside("    • ]0;xbig " + std::string(kWidth - 16, 'x')));
}

TEST(DrawMenu, BorderIsOrangeWhileTheListHasTheKeys) {
  struct Case {
    state::View view;
    bool pane_focus;
    bool orange;
  };
  // Only the panel view with pane_focus set takes the keys away from the list; in the other three
  // cases the border stays orange.
  for (const Case& c : {Case{state::View::Menu, false, true}, Case{state::View::Menu, true, true},
                        Case{state::View::Panel, false, true}, Case{state::View::Panel, true, false}}) {
    state::AppState app;
    app.view = c.view;
    app.pane_focus = c.pane_focus;
    Screen screen(3);
    // An empty menu still draws one blank content row.
    EXPECT_EQ(screen.draw(app), boxed({""}));
    const tui::Color expected = c.orange ? tui::colors::Orange : tui::Color::reset();
    // The top-left and bottom-right corners are checked as samples of the border.
    EXPECT_EQ(screen.buffer.at(0, 0).fg, expected);
    EXPECT_EQ(screen.buffer.at(kWidth - 1, 2).fg, expected);
  }
}

}  // namespace
}  // namespace dyx::widgets
