/*
 * Draws the key help over a buffer prefilled with dots, so the returned rows show exactly which
 * cells the box covers. Checks its column layout, its hint when taller than the area, and
 * scrolling to its closing line.
 */
#include "widgets/help_overlay.hpp"

#include <gtest/gtest.h>

#include "tui/buffer.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;

Rows draw(const std::vector<HelpEntry>& entries, uint16_t width, uint16_t height, tui::ScrollState&& view = {}) {
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  // Every cell starts as a dot so cells the overlay leaves alone stay visible in the result.
  for (uint16_t y = 0; y < height; ++y) buffer.set_string(0, y, std::string(width, '.'), tui::Style{}, width);
  tui::Frame frame(buffer);
  draw_help(frame, buffer.area(), "text", entries, view);
  return buffer.lines();
}

TEST(HelpOverlay, KeysInAColumnOverWhatIsBelow) {
  // The key column is as wide as the widest key, three cells for the arrows, plus two spaces. The
  // box leaves one dot row above and below, two dots on the left and three on the right.
  EXPECT_EQ(draw({{"↑/↓", "scroll"}, {"w", "wrap"}, {"q", "quit"}}, 34, 9),
            (Rows{"..................................",  //
                  "..┌Keys: text─────────────────┐...",  //
                  "..│ ↑/↓  scroll               │...",  //
                  "..│ w    wrap                 │...",  //
                  "..│ q    quit                 │...",  //
                  "..│                           │...",  //
                  "..│ Any key closes this help. │...",  //
                  "..└───────────────────────────┘...",  //
                  ".................................."}));
}

TEST(HelpOverlay, TallerThanTheAreaScrollsToItsClosingLine) {
  const std::vector<HelpEntry> entries{{"a", "b"}, {"c", "d"}, {"e", "f"}};
  tui::ScrollState view;
  // Four rows leave two inside the border, so only two of the five lines show and the bottom
  // border carries the scroll hint.
  EXPECT_EQ(draw(entries, 12, 4, std::move(view)),
            (Rows{"┌Keys: text┐", "│ a  b     │", "│ c  d     │", "└──↑/↓ more┘"}));
  tui::Buffer buffer(tui::Rect{0, 0, 30, 4});
  tui::Frame frame(buffer);
  tui::ScrollState kept;
  draw_help(frame, buffer.area(), "text", entries, kept);
  EXPECT_EQ(kept.count, 5u) << "three keys, a blank and the closing line";
  EXPECT_EQ(kept.viewport, 2u);
  kept.scroll_end();
  draw_help(frame, buffer.area(), "text", entries, kept);
  EXPECT_EQ(buffer.lines()[2].find("│ Any key closes this help."), 0u) << buffer.lines()[2];
}

}  // namespace
}  // namespace dyx::widgets
