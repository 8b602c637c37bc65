#include "widgets/help_overlay.hpp"

#include <gtest/gtest.h>

#include "tui/buffer.hpp"

namespace dyx::widgets {
namespace {

using Rows = std::vector<std::string>;

Rows draw(const std::vector<HelpEntry>& entries, uint16_t width, uint16_t height) {
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  for (uint16_t y = 0; y < height; ++y) buffer.set_string(0, y, std::string(width, '.'), tui::Style{}, width);
  tui::Frame frame(buffer);
  draw_help(frame, buffer.area(), "text", entries);
  return buffer.lines();
}

TEST(HelpOverlay, KeysInAColumnOverWhatIsBelow) {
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

TEST(HelpOverlay, CutToASmallArea) {
  const Rows rows = draw({{"a", "b"}, {"c", "d"}, {"e", "f"}}, 12, 4);
  EXPECT_EQ(rows, (Rows{"┌Keys: text┐", "│ a  b     │", "│ c  d     │", "└──────────┘"}));
}

}  // namespace
}  // namespace dyx::widgets
