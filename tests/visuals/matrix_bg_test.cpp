/*
 * Checks draw_matrix_bg_custom: each column has a bold head with a trail that fades above it and
 * wraps past the top row. At tick 0 the heads sit at row (17 + 37 x) mod height and move down one
 * row every third tick. The colour differs between columns, and an empty colour list leaves every
 * cell blank.
 */
#include "visuals/matrix_bg.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::visuals {
namespace {

using tui::Color;

constexpr std::array<Color, 2> kColours{Color::rgb(1, 2, 3), Color::rgb(4, 5, 6)};

// Draws over the whole buffer and returns it, so tests can read back glyphs, colours and
// modifiers.
tui::Buffer draw(uint16_t width, uint16_t height, uint64_t tick, std::span<const Color> colours = kColours) {
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  tui::Frame frame(buffer);
  draw_matrix_bg_custom(frame, buffer.area(), colours, tick);
  return buffer;
}

std::string repeat(std::string_view glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

// The glyphs of one column read upwards from `head`, around the bottom edge: index d is d rows above it.
std::string trail(const tui::Buffer& buffer, uint16_t column, uint16_t head) {
  const uint16_t height = buffer.area().height;
  std::string out;
  // With height 30 and the head at 17, d = 0 reads row 17 and d = 18 reads (17 + 30 - 18) mod 30 =
  // 29, the bottom row, where the trail wraps.
  for (uint16_t d = 0; d < height; ++d) out += buffer.at(column, uint16_t((head + height - d) % height)).symbol();
  return out;
}

TEST(MatrixBg, TrailFadesAboveTheHeadAndWraps) {
  const tui::Buffer buffer = draw(6, 30, 0);
  // Column 0 has its head at row 17, column 5 at row (17 + 37 * 5) mod 30 = 22; its trail wraps past row 0.
  EXPECT_EQ(trail(buffer, 0, 17), "█" + repeat("▓", 2) + repeat("▒", 6) + repeat("░", 12) + repeat(" ", 9));
  EXPECT_EQ(trail(buffer, 5, 22), "█" + repeat("▓", 3) + repeat("▒", 8) + repeat("░", 13) + repeat(" ", 5));

  struct Look {
    uint16_t x, y;
    Color fg;
    tui::Modifier modifier;
  };
  // The head is bold, the row just above it plain, and rows further up dim. Row 20 of column 0
  // lies past the end of its trail and keeps the reset colour. Column 1's head is at (17 + 37) mod
  // 30 = 24, drawn in the second colour.
  for (const Look& l : {Look{0, 17, kColours[0], tui::Modifier::Bold}, Look{0, 16, kColours[0], tui::Modifier::None},
                        Look{0, 12, kColours[0], tui::Modifier::Dim}, Look{0, 0, kColours[0], tui::Modifier::Dim},
                        Look{0, 20, Color::reset(), tui::Modifier::None}, Look{5, 22, kColours[1], tui::Modifier::Bold},
                        Look{1, 24, kColours[1], tui::Modifier::Bold}}) {
    const tui::Cell& cell = buffer.at(l.x, l.y);
    EXPECT_EQ(cell.fg, l.fg) << l.x << "," << l.y;
    EXPECT_EQ(cell.modifier, l.modifier) << l.x << "," << l.y;
  }
}

TEST(MatrixBg, ThreeRowsAreAllHeadOrDarkShade) {
  for (uint64_t tick = 0; tick < 9; ++tick) {
    // Three rows leave no room for a lighter shade: at every tick up to 8, each column shows one
    // head and two dark cells.
    const tui::Buffer buffer = draw(7, 3, tick);
    for (uint16_t x = 0; x < 7; ++x) {
      int heads = 0;
      for (uint16_t y = 0; y < 3; ++y) {
        const std::string_view symbol = buffer.at(x, y).symbol();
        heads += symbol == "█";
        EXPECT_TRUE(symbol == "█" || symbol == "▓") << symbol;
      }
      EXPECT_EQ(heads, 1) << "column " << x << " tick " << tick;
    }
  }
}

TEST(MatrixBg, HeadsMoveOneRowDownEveryThirdTick) {
  const std::vector<std::string> start = draw(8, 10, 0).lines();
  EXPECT_EQ(draw(8, 10, 1).lines(), start);
  EXPECT_EQ(draw(8, 10, 2).lines(), start);
  // At tick 3 the whole picture has moved down one row, the bottom row wrapping to the top.
  const std::vector<std::string> moved = draw(8, 10, 3).lines();
  // Row r at tick 3 equals row r - 1 at tick 0, with row 0 taking the old row 9.
  for (size_t r = 0; r < 10; ++r) EXPECT_EQ(moved[r], start[(r + 9) % 10]) << r;
}

TEST(MatrixBg, NoColoursDrawNothing) {
  const tui::Buffer buffer = draw(4, 3, 0, {});
  EXPECT_EQ(buffer.lines(), (std::vector<std::string>{"    ", "    ", "    "}));
}

}  // namespace
}  // namespace dyx::visuals
