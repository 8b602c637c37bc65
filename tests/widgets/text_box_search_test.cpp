// Search in the text boxes: the prompt takes every key, Enter and n/N move the view to the match and tell where
// it stands, and the match is marked where it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state/effect.hpp"
#include "support/widget_screen.hpp"
#include "widgets/json_viewer.hpp"
#include "widgets/markdown.hpp"

namespace dyx::widgets {
namespace {

using tui::KeyCode;
using Kind = KeyCode::Kind;

// The toast a key asked for; empty without one.
std::string toast_of(const state::KeyResult& result) {
  for (const state::Effect& effect : result.effects) {
    if (const auto* toast = std::get_if<state::effects::ShowToast>(&effect)) return toast->text;
  }
  return {};
}

std::string press(state::Widget& widget, char32_t c) { return toast_of(widget.on_key({KeyCode::character(c), {}})); }

// Types each character, then presses `then`; the toast that key asked for.
std::string type(state::Widget& widget, const std::string& text, Kind then = Kind::Enter) {
  for (char c : text) EXPECT_TRUE(widget.on_key({KeyCode::character(char32_t(c)), {}}).used);
  return toast_of(widget.on_key({KeyCode::of(then), {}}));
}

// The first row inside the box.
std::string top_row(testing::WidgetScreen& screen, state::Widget& widget) { return screen.draw(widget)[1]; }

TEST(TextBoxSearch, ViewerJumpsMarksAndWraps) {
  auto viewer = JsonViewerWidget::from_text("T", testing::numbered_lines(1000));
  testing::WidgetScreen screen(30, 8);
  screen.draw(*viewer);

  EXPECT_TRUE(viewer->on_key({KeyCode::character(U'/'), {}}).used);
  EXPECT_TRUE(viewer->captures_text());
  // Letters the box binds ("w", "q" of the program) are typed while the prompt is open.
  EXPECT_EQ(type(*viewer, "line 77"), "match 1 of 11");
  EXPECT_FALSE(viewer->captures_text());
  EXPECT_NE(top_row(screen, *viewer).find("line 77"), std::string::npos);
  const tui::Cell& marked = screen.buffer.at(1, 1);
  EXPECT_TRUE(tui::has(marked.modifier, tui::Modifier::Reversed)) << "the current match is marked";

  EXPECT_EQ(press(*viewer, U'N'), "match 11 of 11");
  EXPECT_NE(top_row(screen, *viewer).find("line 779"), std::string::npos);
  EXPECT_EQ(press(*viewer, U'n'), "match 1 of 11");
  EXPECT_NE(top_row(screen, *viewer).find("line 77"), std::string::npos);

  // Esc closes the prompt and keeps the search; an unknown text says so.
  EXPECT_TRUE(viewer->on_key({KeyCode::character(U'/'), {}}).used);
  EXPECT_EQ(type(*viewer, "", Kind::Esc), "");
  EXPECT_EQ(press(*viewer, U'n'), "match 2 of 11") << "the search goes on where it was";
  EXPECT_TRUE(viewer->on_key({KeyCode::character(U'/'), {}}).used);
  EXPECT_EQ(type(*viewer, "zzz"), "no match");
  EXPECT_EQ(press(*viewer, U'n'), "no match");
}

TEST(TextBoxSearch, MarkdownFindsTheLineAsShown) {
  std::string source;
  for (int i = 0; i < 200; ++i) source += "Paragraph number " + std::to_string(i) + ".\n\n";
  auto document = MarkdownWidget::from_text("Doc", source);
  testing::WidgetScreen screen(40, 8);
  screen.draw(*document);
  EXPECT_TRUE(document->on_key({KeyCode::character(U'/'), {}}).used);
  EXPECT_EQ(type(*document, "number 150."), "match 1 of 1");
  EXPECT_NE(top_row(screen, *document).find("Paragraph number 150."), std::string::npos);
}

}  // namespace
}  // namespace dyx::widgets
