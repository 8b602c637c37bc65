/*
 * Checks split(), which divides a rectangle along one direction into one part per constraint.
 * Widths are compared as rows of painted letters, so each case reads as the row it would draw.
 * Each part must begin where the previous one ended, and a vertical split keeps the area's x and
 * width while stacking its parts down from its y.
 */
#include "tui/layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

using C = Constraint;

// Each part painted with its letter: "aab" is a part of 2 then a part of 1.
std::string paint(const std::vector<Rect>& parts) {
  std::string out;
  char letter = 'a';
  // A part of width 0 adds no letters but still uses one up, so "aaaac" for width 5 means the
  // second and fourth parts got nothing.
  for (const Rect& r : parts) out += std::string(r.width, letter++);
  return out;
}

TEST(Layout, SplitsTheWidthByConstraints) {
  struct Case {
    uint16_t width;
    std::vector<Constraint> constraints;
    std::string painted;
  };
  // Two halves of 11 are expected as 5 then 6, so the odd cell lands in the second part. With
  // percentage(50) and length(8) in 10 cells the percentage shrinks to 2 and the length keeps its
  // 8.
  const std::vector<Case> cases = {
      {10, {C::length(2), C::min(0), C::length(1)}, "aabbbbbbbc"},
      {10, {C::min(2), C::length(3)}, "aaaaaaabbb"},
      {5, {C::min(0), C::min(0)}, "aabbb"},
      {11, {C::percentage(50), C::percentage(50)}, "aaaaabbbbbb"},
      {8, {C::percentage(25), C::percentage(75)}, "aabbbbbb"},
      {10, {C::percentage(10), C::percentage(80), C::percentage(10)}, "abbbbbbbbc"},
      {7, {C::percentage(50), C::length(2)}, "aaabbbb"},
      {7, {C::percentage(150)}, "aaaaaaa"},
      // Too small: minimum parts shrink first, then percentages, then lengths from the last.
      {6, {C::length(3), C::min(5)}, "aaabbb"},
      {10, {C::percentage(50), C::length(8)}, "aabbbbbbbb"},
      {5, {C::length(4), C::min(0), C::length(1), C::length(1)}, "aaaac"},
      {3, {C::length(4), C::min(0), C::length(1), C::length(1)}, "aaa"},
      {0, {C::length(2), C::min(1)}, ""},
  };
  for (const auto& c : cases) {
    const auto parts = split(Rect{0, 0, c.width, 1}, Direction::Horizontal, c.constraints);
    ASSERT_EQ(parts.size(), c.constraints.size());
    EXPECT_EQ(paint(parts), c.painted) << "width " << c.width;
    // Parts must be contiguous: each starts at the sum of the widths before it, zero-width parts
    // included.
    uint16_t x = 0;
    for (const Rect& r : parts) {
      EXPECT_EQ(r.x, x);
      x = uint16_t(x + r.width);
    }
  }
}

TEST(Layout, VerticalPartsStackFromTheAreaTop) {
  // A height of 10 less the lengths 3 and 1 leaves 6 for the min part. It starts at y 3+3=6, and
  // the last part starts at 12.
  const auto parts = split(Rect{2, 3, 4, 10}, Direction::Vertical, {C::length(3), C::min(0), C::length(1)});
  EXPECT_EQ(parts, (std::vector<Rect>{{2, 3, 4, 3}, {2, 6, 4, 6}, {2, 12, 4, 1}}));
  // No constraints give no parts, not one part that covers the area.
  EXPECT_TRUE(split(Rect{0, 0, 4, 4}, Direction::Vertical, {}).empty());
}

}  // namespace
}  // namespace dyx::tui
