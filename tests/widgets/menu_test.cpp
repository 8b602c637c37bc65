/*
 * Checks MenuWidget, which lists config entries under its given title, tags each entry by widget
 * or command, and keeps a selection and a scroll offset. Keys move both without returning effects,
 * using the row count of the last drawing. Before the first render that count is zero, so paging
 * only resets the offset. Each drawing then scrolls the offset so that the selection shows.
 */
#include "widgets/menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;
using Kind = tui::KeyCode::Kind;

model::MenuItem entry(std::string title, std::optional<std::string> widget = std::nullopt,
                      std::optional<std::string> command = std::nullopt) {
  model::MenuItem item;
  item.id = title;
  item.title = std::move(title);
  item.widget = std::move(widget);
  item.command = std::move(command);
  return item;
}

// Entries are named e0 upward, so each title gives its index.
std::unique_ptr<MenuWidget> menu_of(size_t count) {
  model::AppConfig config;
  for (size_t i = 0; i < count; ++i) config.menu.push_back(entry("e" + std::to_string(i)));
  return MenuWidget::create("M", std::move(config));
}

Rows draw(MenuWidget& widget, tui::Buffer& buffer, bool focused = false) {
  buffer.reset();
  tui::Frame frame(buffer);
  widget.render(frame, buffer.area(), focused, 0);
  return buffer.lines();
}

void press(MenuWidget& widget, Kind key, int times = 1) {
  // Every navigation key, and every ignored key, must come back with no effects.
  for (int i = 0; i < times; ++i) EXPECT_TRUE(widget.on_key({tui::KeyCode::of(key), {}}).effects.empty());
}

TEST(MenuWidget, RowsAreTaggedByKind) {
  model::AppConfig config;
  config.menu = {entry("Auto", "autoload_items"), entry("Lazy", "lazy_items"), entry("Split", "panel"),
                 entry("Run", std::nullopt, "app run"), entry("Doc", "markdown", "app doc"), entry("Plain")};
  auto widget = MenuWidget::create("Pane B — Menu", std::move(config));
  tui::Buffer buffer(tui::Rect{0, 0, 22, 8});
  // The widgets autoload_items, lazy_items and panel give their own tags, a command alone gives
  // [cmd], and markdown with a command gets no tag.
  EXPECT_EQ(draw(*widget, buffer, true), (Rows{"┌Pane B — Menu───────┐",  //
                                               "│> Auto [autoload]   │",  //
                                               "│  Lazy [lazy]       │",  //
                                               "│  Split [panel]     │",  //
                                               "│  Run [cmd]         │",  //
                                               "│  Doc               │",  //
                                               "│  Plain             │",  //
                                               "└────────────────────┘"}));
  EXPECT_EQ(buffer.at(0, 0).fg, tui::colors::Orange);
  draw(*widget, buffer, false);
  EXPECT_EQ(buffer.at(0, 0).fg, tui::Color::reset());
}

TEST(MenuWidget, DrawingKeepsTheSelectionInView) {
  auto widget = menu_of(10);
  tui::Buffer buffer(tui::Rect{0, 0, 8, 5});  // three rows
  press(*widget, Kind::Down, 5);  // before any drawing: viewport 0 keeps the offset at 0
  EXPECT_EQ(widget->offset(), 0u);
  // Drawing scrolls the list so that e5 sits on the last row: 5 − 3 + 1 = 3.
  EXPECT_EQ(draw(*widget, buffer), (Rows{"┌M─────┐", "│  e3  │", "│  e4  │", "│> e5  │", "└──────┘"}));
  EXPECT_EQ(widget->offset(), 3u);
  // Up three times selects e2, above the window, and the offset follows it using the viewport
  // remembered from the drawing.
  press(*widget, Kind::Up, 3);
  EXPECT_EQ(widget->offset(), 2u);
  // End selects e9, and the next drawing sets the offset to 10 − 3 = 7.
  press(*widget, Kind::End);
  EXPECT_EQ(draw(*widget, buffer)[3], "│> e9  │");
  EXPECT_EQ(widget->offset(), 7u);
}

TEST(MenuWidget, Keys) {
  struct Case {
    const char* name;
    size_t count;
    std::vector<Kind> keys;
    size_t selected, offset;
  };
  // With three rows, PageDown moves by three. One press gives selection 3 and offset 1; four
  // presses clamp at 9 with offset 7. From End, PageUp reaches 6, which becomes the top row.
  const Case cases[] = {
      {"down stops at the last entry", 3, {Kind::Down, Kind::Down, Kind::Down}, 2, 0},
      {"up stops at the first", 3, {Kind::Up}, 0, 0},
      {"page down by the viewport", 10, {Kind::PageDown}, 3, 1},
      {"page down clamps", 10, {Kind::PageDown, Kind::PageDown, Kind::PageDown, Kind::PageDown}, 9, 7},
      {"page up", 10, {Kind::End, Kind::PageUp}, 6, 6},
      {"home", 10, {Kind::End, Kind::Home}, 0, 0},
      {"end on an empty list", 0, {Kind::End, Kind::PageDown}, 0, 0},
      {"other keys", 10, {Kind::Enter, Kind::Tab, Kind::Left}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto widget = menu_of(c.count);
    tui::Buffer buffer(tui::Rect{0, 0, 8, 5});
    // The first drawing tells the widget its three-row viewport before any key arrives.
    draw(*widget, buffer);
    for (Kind key : c.keys) press(*widget, key);
    EXPECT_EQ(widget->selected(), c.selected);
    EXPECT_EQ(widget->offset(), c.offset);
  }
}

TEST(MenuWidget, BeforeTheFirstDrawingPagingOnlyResetsTheOffset) {
  auto widget = menu_of(10);
  press(*widget, Kind::PageDown);
  EXPECT_EQ(widget->selected(), 0u);
  EXPECT_EQ(widget->offset(), 0u);
}

TEST(MenuWidget, LowBoxes) {
  auto widget = menu_of(4);
  press(*widget, Kind::End);
  tui::Buffer one_row(tui::Rect{0, 0, 8, 3});
  EXPECT_EQ(draw(*widget, one_row), (Rows{"┌M─────┐", "│> e3  │", "└──────┘"}));
  // One content row puts the selected e3 at the top.
  EXPECT_EQ(widget->offset(), 3u);
  tui::Buffer no_row(tui::Rect{0, 0, 8, 2});
  // A two-row box holds only its borders.
  draw(*widget, no_row);
  EXPECT_EQ(widget->offset(), 0u) << "a box under three rows keeps the offset at 0";
  EXPECT_EQ(widget->selected(), 3u);

  auto empty = menu_of(0);
  draw(*empty, one_row);
  // An empty menu keeps its selection at zero.
  EXPECT_EQ(empty->selected(), 0u);
}

}  // namespace
}  // namespace dyx::widgets
