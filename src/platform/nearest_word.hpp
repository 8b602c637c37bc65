#pragma once
// "Did you mean" for a misspelt key.
#include <optional>
#include <span>
#include <string_view>

namespace dyx::platform {

// The known word closest to `word` by edit distance (insertions, deletions, substitutions and swaps of two
// neighbours), when it is close enough to be a slip: at most two edits and fewer than half the word's length.
std::optional<std::string_view> nearest_word(std::string_view word, std::span<const std::string_view> known);

}  // namespace dyx::platform
