/*
 * Checks that draw_ambient_bg puts dimmed dark grey diagonal dots only inside the given area and
 * leaves every cell outside it at the reset colour. Between tick 0 and tick 1 each dot moves one
 * column left, for example from column 10 to column 9 on row 1.
 */
#include "visuals/ambient_bg.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::visuals {
namespace {

using Rows = std::vector<std::string>;

TEST(AmbientBg, DiagonalsDriftLeftWithTheTick) {
  struct Case {
    uint64_t tick;
    Rows rows;
  };
  const std::vector<Case> cases{
      {0, {"              ", "  ·       ·   ", "         ·    ", "        ·     ", "              "}},
      {1, {"              ", "         ·    ", "        ·     ", "       ·      ", "              "}},
      // Only the tick modulo 8 matters, so the largest tick does not overflow: it looks like tick 7.
      {std::numeric_limits<uint64_t>::max(),
       {"              ", "   ·       ·  ", "  ·       ·   ", "         ·    ", "              "}},
  };
  // The area sits at 2,1 inside a 14x5 buffer, so the margin on every side shows whether anything
  // is drawn outside it.
  const tui::Rect area{2, 1, 10, 3};
  for (const Case& c : cases) {
    tui::Buffer buffer(tui::Rect{0, 0, 14, 5});
    tui::Frame frame(buffer);
    draw_ambient_bg(frame, area, c.tick);
    EXPECT_EQ(buffer.lines(), c.rows) << c.tick;
    for (uint16_t y = 0; y < 5; ++y) {
      for (uint16_t x = 0; x < 14; ++x) {
        const tui::Cell& cell = buffer.at(x, y);
        const bool inside = area.contains(x, y);
        EXPECT_EQ(cell.fg, inside ? tui::colors::DarkGray : tui::Color::reset()) << x << "," << y;
        EXPECT_EQ(cell.modifier, inside ? tui::Modifier::Dim : tui::Modifier::None) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace dyx::visuals
