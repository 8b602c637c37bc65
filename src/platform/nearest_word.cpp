/*
 * Picks a likely intended word among known ones, using a full-table edit distance that also counts
 * a swap of two neighbours as one edit.
 */
#include "platform/nearest_word.hpp"

#include <algorithm>
#include <vector>

namespace dyx::platform {
namespace {

// Optimal string alignment distance.
size_t edit_distance(std::string_view a, std::string_view b) {
  const size_t width = b.size() + 1;
  std::vector<size_t> d((a.size() + 1) * width);
  const auto at = [&](size_t i, size_t j) -> size_t& { return d[i * width + j]; };
  for (size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      // A swap of neighbours: "lenght" against "length" costs 1 rather than 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::optional<std::string_view> nearest_word(std::string_view word, std::span<const std::string_view> known) {
  constexpr size_t kMaxEdits = 2;
  // Long keys cost a table each; no real key is this long.
  constexpr size_t kMaxLength = 64;
  if (word.size() > kMaxLength) return std::nullopt;
  std::optional<std::string_view> best;
  size_t best_distance = kMaxEdits + 1;
  for (const std::string_view candidate : known) {
    const size_t distance = edit_distance(word, candidate);
    // The test is strictly smaller, so among equally close words the first in known wins.
    // Requiring twice the distance to be below the length lets a 3-letter word take 1 edit and a
    // 5-letter word 2, and an empty word none.
    if (distance < best_distance && distance * 2 < word.size()) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace dyx::platform
