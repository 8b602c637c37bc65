/*
 * Checks MarkdownWidget. Headings and fences are styled at once, while code shows plain until the
 * colouring work from startup has run. The wrap flag, on by default, keeps indentation and turns
 * it off to trim it. Scrolling is counted in drawn rows. Keys only move the offset or toggle wrap
 * and return no effects. Each drawing records the viewport height and clamps the offset so the
 * last row rests at the bottom. colour_now runs the work on the test thread, so the colours appear
 * on the very next drawing.
 */
#include "widgets/markdown.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/widget_screen.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;
using tui::KeyCode;
using Kind = KeyCode::Kind;

using Screen = dyx::testing::WidgetScreen;
using dyx::testing::numbered_lines;

void press(MarkdownWidget& widget, const std::vector<KeyCode>& keys) {
  for (KeyCode key : keys) EXPECT_TRUE(widget.on_key(key).empty());
}

// Runs the colouring worker to its end, here and now.
void colour_now(const MarkdownWidget& widget) {
  // Each effect startup returns is a StartWorker; running its work here colours the code before
  // the test draws again.
  for (state::Effect& effect : widget.startup()) std::get<state::effects::StartWorker>(effect).work();
}

std::vector<std::string> texts_of(const MarkdownWidget& widget) {
  std::vector<std::string> out;
  for (const tui::Line& line : widget.lines()) {
    std::string text;
    for (const tui::Span& span : line.spans) text += span.content;
    out.push_back(text);
  }
  return out;
}

TEST(MarkdownWidget, DrawsHeadingsFencesAndCode) {
  auto widget = MarkdownWidget::from_text("Doc", "# Title\n```json\n{\"a\": 1}\n```\nplain");
  colour_now(*widget);
  Screen screen(14, 7);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌Doc─────────┐",  //
                                        "│# Title     │",  //
                                        "│```json     │",  //
                                        "│{\"a\": 1}    │",
                                        "│```         │",  //
                                        "│plain       │",  //
                                        "└────────────┘"}));
  // Cells of the heading row are bold and the opening fence row is dark grey.
  EXPECT_TRUE(tui::has(screen.buffer.at(1, 1).modifier, tui::Modifier::Bold));
  EXPECT_TRUE(tui::has(screen.buffer.at(3, 1).modifier, tui::Modifier::Bold));
  EXPECT_EQ(screen.buffer.at(1, 2).fg, tui::colors::DarkGray);
  EXPECT_EQ(screen.buffer.at(2, 3).fg, tui::Color::rgb(0xeb, 0xcb, 0x8b));  // the key
  EXPECT_EQ(screen.buffer.at(7, 3).fg, tui::Color::rgb(0xd0, 0x87, 0x70));  // the number
  // Plain text keeps the default colour and no bold; unfocused, so does the border.
  EXPECT_EQ(screen.buffer.at(1, 5).fg, tui::Color::reset());
  EXPECT_FALSE(tui::has(screen.buffer.at(1, 5).modifier, tui::Modifier::Bold));
  EXPECT_EQ(screen.buffer.at(0, 0).fg, tui::Color::reset());
}

TEST(MarkdownWidget, FocusAloneColoursTheBorder) {
  auto widget = MarkdownWidget::from_text("T", "a");
  Screen screen(6, 3);
  // Tick 0 and tick 7 draw the same rows, and focus alone turns the border orange, here at both
  // corners.
  const Rows rows = screen.draw(*widget, true, 0);
  EXPECT_EQ(screen.buffer.at(0, 0).fg, tui::colors::Orange);
  EXPECT_EQ(screen.draw(*widget, true, 7), rows);
  EXPECT_EQ(screen.buffer.at(5, 2).fg, tui::colors::Orange);
}

TEST(MarkdownWidget, WrapKeepsIndentationUntilToggled) {
  auto widget = MarkdownWidget::from_text("T", "```\n  code words\n```");
  Screen screen(10, 6);
  EXPECT_TRUE(widget->wrap());
  // At inner width 8 with wrap on, the indented line breaks after "code" and keeps its indent;
  // with wrap off the indent is trimmed.
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───────┐", "│```     │", "│  code  │", "│words   │", "│```     │",
                                        "└────────┘"}));
  press(*widget, {KeyCode::character('w')});
  EXPECT_FALSE(widget->wrap());
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───────┐", "│```     │", "│code    │", "│words   │", "│```     │",
                                        "└────────┘"}));
  press(*widget, {KeyCode::character('x'), KeyCode::character('W')});
  EXPECT_TRUE(widget->wrap());
}

TEST(MarkdownWidget, Keys) {
  struct Case {
    std::vector<KeyCode> keys;
    size_t scroll;  // after the next drawing
  };
  const KeyCode up = KeyCode::of(Kind::Up), down = KeyCode::of(Kind::Down), home = KeyCode::of(Kind::Home),
                end = KeyCode::of(Kind::End), page_up = KeyCode::of(Kind::PageUp),
                page_down = KeyCode::of(Kind::PageDown);
  // Ten lines in a viewport of 3 give a limit of 7 and pages of 3 rows. End then PageUp gives 4,
  // two PageDowns give 6, and Up at the top stays at 0.
  const Case cases[] = {
      {{down, down, down}, 3},  {{end}, 7},           {{end, down, down}, 7}, {{end, page_up}, 4},
      {{page_down, page_down}, 6}, {{down, home, up}, 0}, {{up}, 0},             {{KeyCode::character('q')}, 0},
  };
  for (const Case& c : cases) {
    auto widget = MarkdownWidget::from_text("T", numbered_lines(10));
    Screen screen(10, 5);
    screen.draw(*widget);
    EXPECT_EQ(widget->viewport_height(), 3);
    press(*widget, c.keys);
    screen.draw(*widget);
    EXPECT_EQ(widget->scroll(), c.scroll) << "case " << (&c - cases);
  }
}

TEST(MarkdownWidget, KeysBeforeTheFirstDrawing) {
  // Before any drawing, PageDown has no viewport to move by, while End sets the offset to the line
  // count; the first drawing lowers 10 to 7.
  auto widget = MarkdownWidget::from_text("T", numbered_lines(10));
  press(*widget, {KeyCode::of(Kind::PageDown)});
  EXPECT_EQ(widget->scroll(), 0);
  press(*widget, {KeyCode::of(Kind::End)});
  EXPECT_EQ(widget->scroll(), 10);
  Screen screen(10, 5);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───────┐", "│line 7  │", "│line 8  │", "│line 9  │", "└────────┘"}));
}

TEST(MarkdownWidget, EndShowsTheLastRowOfWrappedLinesInBothModes) {
  struct Case {
    bool trim;
    Rows last;
  };
  const Case cases[] = {{false, {"┌T───┐", "│  dd│", "│ee  │", "└────┘"}},
                        {true, {"┌T───┐", "│dd  │", "│ee  │", "└────┘"}}};
  for (const Case& c : cases) {
    // At inner width 4 the first line makes three rows, "x" one, and "  dd ee" two: six rows in
    // all, so the last two start at offset 4.
    auto widget = MarkdownWidget::from_text("T", "aaaa bbbb cccc\nx\n  dd ee");
    if (c.trim) press(*widget, {KeyCode::character('w')});
    Screen screen(6, 4);
    screen.draw(*widget);
    press(*widget, {KeyCode::of(Kind::End)});
    EXPECT_EQ(screen.draw(*widget), c.last);
    EXPECT_EQ(widget->scroll(), 4u);
    // Two rows up: the last row of the first line, then the second line.
    press(*widget, {KeyCode::of(Kind::Up), KeyCode::of(Kind::Up)});
    EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───┐", "│cccc│", "│x   │", "└────┘"}));
  }
}

TEST(MarkdownWidget, EndReachesTheLastLineOfALongDocument) {
  auto widget = MarkdownWidget::from_text("T", numbered_lines(70000));
  Screen screen(14, 5);
  screen.draw(*widget);
  press(*widget, {KeyCode::of(Kind::End)});
  // 70000 lines with three visible rows end at 70000 - 3 = 69997.
  EXPECT_EQ(widget->scroll(), 69997u);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌T───────────┐", "│line 69997  │", "│line 69998  │", "│line 69999  │",
                                        "└────────────┘"}));
}

TEST(MarkdownWidget, EmptyDocumentAndLowAreas) {
  // The title is cut to the inner width of 6; the empty document keeps offset 0 and shows one
  // blank inner row.
  auto widget = MarkdownWidget::from_text("Pane B — Markdown", "");
  press(*widget, {KeyCode::of(Kind::End), KeyCode::of(Kind::PageDown)});
  Screen screen(8, 3);
  EXPECT_EQ(screen.draw(*widget), (Rows{"┌Pane B┐", "│      │", "└──────┘"}));
  EXPECT_EQ(widget->scroll(), 0u);
  EXPECT_EQ(widget->viewport_height(), 1);
  Screen flat(8, 2);
  flat.draw(*widget);
  EXPECT_EQ(widget->viewport_height(), 0);
}

TEST(MarkdownWidget, AnUnreadableFileNamesItsPath) {
  // An unreadable path gives a bold error heading and a plain line naming the path, with no code
  // for a worker to colour.
  auto widget = MarkdownWidget::unreadable("T", "/x/doc.md");
  EXPECT_EQ(texts_of(*widget), (std::vector<std::string>{"# Error", "Failed to read file: /x/doc.md"}));
  EXPECT_EQ(widget->lines()[0].style, tui::Style{}.bold());
  EXPECT_EQ(widget->lines()[1].style, tui::Style{});
  EXPECT_TRUE(widget->startup().empty());
}

// The first frame does not wait for the highlighter: code shows plain, and in colour from the drawing after
// the worker has coloured it.
TEST(MarkdownWidget, CodeIsShownAtOnceAndColouredWhenReady) {
  auto widget = MarkdownWidget::from_text("Doc", "```json\n{\"a\": 1}\n```");
  Screen screen(14, 5);
  // The first drawing shows the code in the default colour. After the work runs, the same text
  // comes back with the key coloured.
  const Rows plain = screen.draw(*widget);
  EXPECT_EQ(plain[2], "│{\"a\": 1}    │");
  EXPECT_EQ(screen.buffer.at(2, 2).fg, tui::Color::reset());
  colour_now(*widget);
  EXPECT_EQ(screen.draw(*widget), plain);
  EXPECT_EQ(screen.buffer.at(2, 2).fg, tui::Color::rgb(0xeb, 0xcb, 0x8b));
  // A document without code blocks asks for no worker at startup.
  EXPECT_TRUE(MarkdownWidget::from_text("T", "no code")->startup().empty());
}

}  // namespace
}  // namespace dyx::widgets
