#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "tui/rect.hpp"

namespace dyx::tui {

struct Constraint {
  enum class Kind : uint8_t { Length, Min, Percentage };
  Kind kind = Kind::Length;
  uint16_t value = 0;

  static constexpr Constraint length(uint16_t n) { return {Kind::Length, n}; }
  static constexpr Constraint min(uint16_t n) { return {Kind::Min, n}; }
  // Of the whole area, rounded down; values above 100 count as 100.
  static constexpr Constraint percentage(uint16_t p) { return {Kind::Percentage, p}; }

  friend constexpr bool operator==(const Constraint&, const Constraint&) = default;
};

enum class Direction : uint8_t { Horizontal, Vertical };

// Cuts the area into contiguous parts, one per constraint, in order. When the area is too small,
// minimum parts shrink first, then percentages, then fixed lengths, each from the last one backwards.
// Space left over goes to the minimum parts (shared evenly, the remainder to the last of them), or
// to the last part when there is none.
std::vector<Rect> split(Rect area, Direction direction, std::span<const Constraint> constraints);
std::vector<Rect> split(Rect area, Direction direction, std::initializer_list<Constraint> constraints);

}  // namespace dyx::tui
