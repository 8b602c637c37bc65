/*
 * Checks that LoadingWidget draws the spinner frame chosen by the tick passed to the drawing, and
 * colours the border only when focused. Keys give it nothing to do.
 */
#include "widgets/loading.hpp"

#include <gtest/gtest.h>

#include "support/widget_screen.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;

TEST(LoadingWidget, TheSpinnerTurnsWithTheTickAndKeysDoNothing) {
  auto widget = LoadingWidget::titled("Docs");
  dyx::testing::WidgetScreen screen(16, 3);
  // Tick 0 shows the first spinner frame and tick 1 the next.
  EXPECT_EQ(screen.draw(*widget, false, 0), (Rows{"┌Docs──────────┐", "│⠋ Loading…    │", "└──────────────┘"}));
  EXPECT_EQ(screen.buffer.at(0, 0).fg, tui::Color::reset());
  EXPECT_EQ(screen.draw(*widget, true, 1)[1], "│⠙ Loading…    │");
  EXPECT_EQ(screen.buffer.at(0, 0).fg, tui::colors::Orange);
  for (auto kind : {tui::KeyCode::Kind::Down, tui::KeyCode::Kind::Enter, tui::KeyCode::Kind::Esc}) {
    EXPECT_TRUE(widget->on_key(tui::KeyCode::of(kind)).empty());
  }
}

}  // namespace
}  // namespace dyx::widgets
