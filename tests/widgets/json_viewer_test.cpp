/*
 * Checks JsonViewerWidget and draw_json. It covers how text is split into lines, and how the wrap
 * flag decides whether leading indentation is kept, while long lines break into rows either way.
 * It also covers how the scroll offset is clamped against the rows the last drawing laid out. Keys
 * only change the offset and return no effects. The drawing then lowers the offset to the largest
 * value that still fills the box, so tests draw after keys before reading it. For the state-based
 * pane, an error takes the rows above the output, a blank row separates them, and the scroll count
 * covers all of it.
 */
#include "widgets/json_viewer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/app_state.hpp"
#include "support/widget_screen.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;
using tui::KeyCode;
using Kind = KeyCode::Kind;

// The widget screen, plus the output view drawn from the state.
struct Screen : testing::WidgetScreen {
  using WidgetScreen::WidgetScreen;
  using WidgetScreen::draw;
  // Draws the pane straight from the state, so the scroll values it writes back into app.output
  // can be checked afterwards.
  Rows draw(state::AppState& app, bool colors = true) {
    buffer.reset();
    tui::Frame frame(buffer, colors);
    draw_json(frame, buffer.area(), {app.error_text, app.output_text}, app.output, app.output_rows);
    return buffer.lines();
  }
};

void press(JsonViewerWidget& widget, KeyCode key, int times = 1) {
  // Every key must be handled without any effect for the application.
  for (int i = 0; i < times; ++i) EXPECT_TRUE(widget.on_key({key, {}}).effects.empty());
}

using testing::numbered_lines;

TEST(JsonViewer, TrimsIndentationUntilWrapIsToggled) {
  auto widget = JsonViewerWidget::from_text("T", "{\n  \"a\": 1\n}");
  Screen screen(12, 5);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T─────────┐",  //
                                        "│{         │",  //
                                        "│\"a\": 1    │",
                                        "│}         │",  //
                                        "└──────────┘"}));
  // The default drawing is unfocused, so the border keeps the reset colour.
  EXPECT_EQ(screen.buffer.at(0, 0).fg, tui::Color::reset());
  // w turns wrap on, which keeps the two-space indent; after x and W, wrap is off again.
  press(*widget, KeyCode::character('w'));
  EXPECT_TRUE(widget->wrap());
  EXPECT_EQ(screen.draw(*widget, true)[2], "│  \"a\": 1  │");
  EXPECT_EQ(screen.buffer.at(0, 0).fg, tui::colors::Orange);
  press(*widget, KeyCode::character('x'));
  press(*widget, KeyCode::character('W'));
  EXPECT_FALSE(widget->wrap());
}

TEST(JsonViewer, CarriageReturnsAndFinalLineFeedMakeNoExtraLines) {
  // The \r\n counts as one break and the final \n adds no empty line, so two lines show in three
  // rows and End has nothing to scroll.
  auto widget = JsonViewerWidget::from_text("T", "ab\r\ncd\n");
  Screen screen(6, 5);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───┐", "│ab  │", "│cd  │", "│    │", "└────┘"}));
  press(*widget, KeyCode::of(Kind::End));
  EXPECT_EQ(widget->scroll(), 0);
}

TEST(JsonViewer, KeysBeforeTheFirstDrawAndClamping) {
  // Before the first drawing the viewport height is 0. PageDown moves nothing, while End sets the
  // offset to the line count, 10, which the drawing then lowers to 10 - 3 = 7.
  auto widget = JsonViewerWidget::from_text("T", numbered_lines(10));
  EXPECT_EQ(widget->viewport_height(), 0);
  press(*widget, KeyCode::of(Kind::PageDown));
  EXPECT_EQ(widget->scroll(), 0);
  press(*widget, KeyCode::of(Kind::End));
  EXPECT_EQ(widget->scroll(), 10);

  Screen screen(10, 5);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───────┐", "│line 7  │", "│line 8  │", "│line 9  │", "└────────┘"}));
  EXPECT_EQ(widget->scroll(), 7);
  EXPECT_EQ(widget->viewport_height(), 3);

  // Downs from 7 stay at 7; PageUp moves by the viewport of 3 to 4, and Up by one to 3.
  press(*widget, KeyCode::of(Kind::Down), 3);
  EXPECT_EQ(widget->scroll(), 7) << "a move stops where the drawing would lower it to";
  screen.draw(*widget);
  EXPECT_EQ(widget->scroll(), 7);
  press(*widget, KeyCode::of(Kind::PageUp));
  EXPECT_EQ(widget->scroll(), 4);
  press(*widget, KeyCode::of(Kind::Up));
  EXPECT_EQ(widget->scroll(), 3);
  press(*widget, KeyCode::of(Kind::Home));
  press(*widget, KeyCode::of(Kind::Up));
  EXPECT_EQ(widget->scroll(), 0);
}

TEST(JsonViewer, EmptyTextAndLowAreas) {
  // With no text, End and PageDown leave 0. A box of height 3 has one inner row, and a box of
  // height 2 has none.
  auto widget = JsonViewerWidget::from_text("Pane B", "");
  press(*widget, KeyCode::of(Kind::End));
  press(*widget, KeyCode::of(Kind::PageDown));
  Screen screen(10, 3);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌Pane B──┐", "│        │", "└────────┘"}));
  EXPECT_EQ(widget->scroll(), 0);
  EXPECT_EQ(widget->viewport_height(), 1);

  Screen flat(10, 2);
  flat.draw(*widget);
  EXPECT_EQ(widget->viewport_height(), 0);
}

TEST(JsonViewer, ScrollAndItsLimitCountDisplayedRows) {
  // At inner width 4 each word of the first line takes a row of its own, even with wrap off.
  auto widget = JsonViewerWidget::from_text("T", "aaaa bbbb cccc\nx\ny");
  Screen screen(6, 4);
  press(*widget, KeyCode::of(Kind::Down));
  // The first line wraps into three rows; one row down shows its second.
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───┐", "│bbbb│", "│cccc│", "└────┘"}));
  // Five rows in a box of two: the offset stops at 3, where the last row shows.
  press(*widget, KeyCode::of(Kind::Down), 5);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───┐", "│x   │", "│y   │", "└────┘"}));
  EXPECT_EQ(widget->scroll(), 3);
}

// Every row of a big text can be reached: past 65,535 lines, and inside one line of many rows, in both wrap modes.
TEST(JsonViewer, EndShowsTheLastRowOfAnyText) {
  std::string one_line;
  // One line of 30000 words, which breaks into far more rows than fit at inner width 12.
  for (int i = 0; i < 30000; ++i) one_line += "w" + std::to_string(i) + " ";
  one_line += "last";
  struct Case {
    std::string text;
    bool wrap;
    Rows tail;
  };
  // The third case turns wrap on so its two leading spaces are kept; its last rows match because
  // they come from the end of the line.
  const Case cases[] = {
      {numbered_lines(70000), false, {"│line 69998  │", "│line 69999  │"}},
      {one_line, false, {"│w29998      │", "│w29999 last │"}},
      {"  " + one_line, true, {"│w29998      │", "│w29999 last │"}},
  };
  for (const Case& c : cases) {
    auto widget = JsonViewerWidget::from_text("T", c.text);
    if (c.wrap) press(*widget, KeyCode::character('w'));
    Screen screen(14, 4);
    screen.draw(*widget);
    press(*widget, KeyCode::of(Kind::End));
    const Rows rows = screen.draw(*widget);
    EXPECT_EQ(Rows(rows.begin() + 1, rows.end() - 1), c.tail) << c.text.substr(0, 20);
    // A page up followed by a page down must bring back exactly the frame End showed.
    press(*widget, KeyCode::of(Kind::PageUp));
    screen.draw(*widget);
    press(*widget, KeyCode::of(Kind::PageDown));
    EXPECT_EQ(screen.draw(*widget), rows);
  }
}

TEST(DrawJson, ErrorLineAboveTheOutput) {
  state::AppState app;
  app.error_text = "boom";
  app.output_text.emplace("a\nb\nc\n");
  // Offset 9 is beyond the limit: the error, a blank and three output lines make 5 rows in a
  // viewport of 4, so the drawing lowers the offset to 1.
  app.output.scroll.offset = 9;
  Screen screen(16, 6);
  EXPECT_EQ(screen.draw(app), (Rows{"┌JSON Output───┐", "│              │", "│a             │", "│b             │",
                                    "│c             │", "└──────────────┘"}));
  EXPECT_EQ(app.output.scroll.count, 5);
  EXPECT_EQ(app.output.scroll.viewport, 4);
  EXPECT_EQ(app.output.scroll.offset, 1);

  app.output.scroll.offset = 0;
  EXPECT_EQ(screen.draw(app), (Rows{"┌JSON Output───┐", "│boom          │", "│              │", "│a             │",
                                    "│b             │", "└──────────────┘"}));
  // The error row is red while the output keeps the terminal's default colour.
  EXPECT_EQ(screen.buffer.at(1, 1).fg, tui::colors::Red);
  EXPECT_EQ(screen.buffer.at(1, 3).fg, tui::Color::reset());
  EXPECT_EQ(screen.buffer.at(0, 0).fg, tui::colors::Orange);
}

// Each line of the error takes its own row; what it holds of control characters never reaches a cell.
TEST(DrawJson, ErrorLinesEachOnTheirOwnRow) {
  state::AppState app;
  // Each error line gets its own row, and the trailing \n adds none. The ESC byte is dropped while
  // the rest of the sequence stays as text, giving 3 error rows, a blank and one output row.
  app.error_text = "Command failed: app run\nfirst\r\nsec\x1b[2Jond\n";
  app.output_text.emplace("{}");
  Screen screen(26, 7);
  EXPECT_EQ(screen.draw(app), (Rows{"┌JSON Output─────────────┐", "│Command failed: app run │", "│first                   │",
                                    "│sec[2Jond               │", "│                        │", "│{}                      │",
                                    "└────────────────────────┘"}));
  EXPECT_EQ(screen.buffer.at(1, 3).fg, tui::colors::Red);
  EXPECT_EQ(app.output.scroll.count, 5);
}

// Without colours every line of the error is marked, so that it still differs from the output.
TEST(DrawJson, ErrorLinesAreMarkedWithoutColours) {
  state::AppState app;
  app.error_text = "Command failed\nwhy";
  app.output_text.emplace("{}");
  Screen screen(18, 6);
  // Without colours each error row starts with "! ".
  EXPECT_EQ(screen.draw(app, false), (Rows{"┌JSON Output─────┐", "│! Command failed│", "│! why           │",
                                           "│                │", "│{}              │", "└────────────────┘"}));
  app.error_text = "";
  EXPECT_EQ(screen.draw(app, false)[1], "│!               │") << "an empty error keeps its row and mark";
}

TEST(DrawJson, EndReachesTheLastRowOfAOneLineAnswer) {
  state::AppState app;
  std::string text;
  // A single answer line of 20000 values, far longer than the box in either wrap mode.
  for (int i = 0; i < 20000; ++i) text += "v" + std::to_string(i) + ",";
  app.output_text.emplace(text + "end");
  for (const bool wrap : {false, true}) {
    app.output.wrap = wrap;
    Screen screen(14, 4);
    screen.draw(app);
    app.output.scroll.offset = app.output.scroll.count;  // what End asks for, beyond the limit
    EXPECT_EQ(screen.draw(app), (Rows{"┌JSON Output─┐", "│98,v19999,en│", "│d           │", "└────────────┘"})) << wrap;
    // The offset ends at the count minus the viewport of 2, so the last row sits at the bottom.
    EXPECT_EQ(app.output.scroll.offset, app.output.scroll.count - 2);
  }
}

TEST(DrawJson, WrapFlagKeepsIndentation) {
  state::AppState app;
  app.output_text.emplace("[\n  1\n]");
  Screen screen(8, 5);
  EXPECT_EQ(screen.draw(app)[2], "│1     │");
  app.output.wrap = true;
  // Wrap on keeps the two leading spaces; the row count is 3 either way.
  EXPECT_EQ(screen.draw(app)[2], "│  1   │");
  EXPECT_EQ(app.output.scroll.count, 3);
}

}  // namespace
}  // namespace dyx::widgets
