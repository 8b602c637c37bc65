/*
 * A rectangle of cells whose right and bottom edges saturate at 0xFFFF, so intersection and
 * contains never overflow.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace dyx::tui {

// A screen rectangle in cells. Coordinates and sizes are 16-bit like the terminal's.
struct Rect {
  uint16_t x = 0;
  uint16_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;

  // Widened to 32 bits: 65535 by 65535 cells would not fit in 16.
  constexpr uint32_t area() const { return uint32_t(width) * height; }
  constexpr bool empty() const { return width == 0 || height == 0; }
  constexpr uint16_t left() const { return x; }
  constexpr uint16_t top() const { return y; }
  // One past the last column / row, saturating.
  constexpr uint16_t right() const { return uint16_t(std::min<uint32_t>(uint32_t(x) + width, 0xFFFF)); }
  constexpr uint16_t bottom() const { return uint16_t(std::min<uint32_t>(uint32_t(y) + height, 0xFFFF)); }

  constexpr Rect intersection(Rect o) const {
    const uint16_t x1 = std::max(x, o.x), y1 = std::max(y, o.y);
    const uint16_t x2 = std::min(right(), o.right()), y2 = std::min(bottom(), o.bottom());
    // Disjoint or merely touching rectangles give a zero-size one at the larger corner: {0,0,5,5}
    // with {10,0,5,5} gives {10,0,0,0}, which empty() reports.
    if (x2 <= x1 || y2 <= y1) return Rect{x1, y1, 0, 0};
    return Rect{x1, y1, uint16_t(x2 - x1), uint16_t(y2 - y1)};
  }
  constexpr bool contains(uint16_t cx, uint16_t cy) const {
    return cx >= x && cx < right() && cy >= y && cy < bottom();
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace dyx::tui
