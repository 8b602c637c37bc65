/*
 * Tests a line's column width and that a styled line keeps its style and one span.
 */
#include "tui/text.hpp"

#include <gtest/gtest.h>

namespace dyx::tui {
namespace {

TEST(Line, WidthIsInColumnsOfWhatIsDrawn) {
  const Line line({Span("ab"), Span("日本", Style{}.bold()), Span("\x1b[0m\t")});
  // ESC is dropped and the tab drawn as one space, so "[0m" plus the tab is four columns.
  EXPECT_EQ(line.width(), 2u + 4u + 4u);
  const Line styled = Line::styled("x", Style{}.with_fg(colors::Red));
  EXPECT_EQ(styled.style.fg, colors::Red);
  ASSERT_EQ(styled.spans.size(), 1u);
  EXPECT_EQ(styled.spans[0].content, "x");
}

}  // namespace
}  // namespace dyx::tui
