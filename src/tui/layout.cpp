/*
 * Splits an area along one axis. Each constraint first asks for a size. The sizes are then trimmed
 * when their sum exceeds the axis length, or padded when it falls short. Finally they are laid end
 * to end from the area's origin.
 */
#include "tui/layout.hpp"

#include <algorithm>

namespace dyx::tui {

namespace {

using Kind = Constraint::Kind;

// Multiplying before dividing rounds once: 33% of 80 gives 2640 / 100 = 26.
uint32_t wanted(Constraint c, uint32_t total) {
  if (c.kind == Kind::Percentage) return total * std::min<uint32_t>(c.value, 100) / 100;
  return c.value;
}

void shrink(std::vector<uint32_t>& sizes, std::span<const Constraint> constraints, uint32_t excess) {
  // For example, total 10 with length(6) and min(8) has an excess of 4. It all comes off the Min
  // part, giving 6 and 4.
  for (Kind kind : {Kind::Min, Kind::Percentage, Kind::Length}) {
    for (std::size_t i = sizes.size(); i-- > 0 && excess > 0;) {
      if (constraints[i].kind != kind) continue;
      const uint32_t cut = std::min(sizes[i], excess);
      sizes[i] -= cut;
      excess -= cut;
    }
  }
}

void grow(std::vector<uint32_t>& sizes, std::span<const Constraint> constraints, uint32_t spare) {
  std::vector<std::size_t> mins;
  for (std::size_t i = 0; i < constraints.size(); ++i) {
    if (constraints[i].kind == Kind::Min) mins.push_back(i);
  }
  if (mins.empty()) {
    // sizes is never empty here, because split returns early when there are no constraints.
    sizes.back() += spare;
    return;
  }
  // A spare of 7 over two Min parts gives 3 each, and the leftover 1 goes to the last of them.
  for (std::size_t i : mins) sizes[i] += spare / uint32_t(mins.size());
  sizes[mins.back()] += spare % uint32_t(mins.size());
}

}  // namespace

std::vector<Rect> split(Rect area, Direction direction, std::span<const Constraint> constraints) {
  if (constraints.empty()) return {};
  const bool horizontal = direction == Direction::Horizontal;
  const uint32_t total = horizontal ? area.width : area.height;

  std::vector<uint32_t> sizes;
  uint32_t sum = 0;
  for (Constraint c : constraints) {
    sizes.push_back(wanted(c, total));
    sum += sizes.back();
  }
  // sum is not updated between the two tests, so at most one of them runs. Afterwards the sizes
  // add up to total whenever shrinking can remove the whole excess.
  if (sum > total) shrink(sizes, constraints, sum - total);
  if (sum < total) grow(sizes, constraints, total - sum);

  std::vector<Rect> parts;
  parts.reserve(sizes.size());
  uint32_t offset = 0;
  for (uint32_t size : sizes) {
    Rect part = area;
    if (horizontal) {
      part.x = uint16_t(area.x + offset);
      part.width = uint16_t(size);
    } else {
      part.y = uint16_t(area.y + offset);
      part.height = uint16_t(size);
    }
    parts.push_back(part);
    offset += size;
  }
  return parts;
}

std::vector<Rect> split(Rect area, Direction direction, std::initializer_list<Constraint> constraints) {
  return split(area, direction, std::span<const Constraint>(constraints.begin(), constraints.size()));
}

}  // namespace dyx::tui
