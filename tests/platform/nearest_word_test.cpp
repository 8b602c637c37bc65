/*
 * Checks that nearest_word offers a known word only for a small slip (one dropped, doubled or
 * swapped letter, or a case difference) and offers nothing for unrelated, longer or empty words.
 */
#include "platform/nearest_word.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

namespace dyx::platform {
namespace {

TEST(NearestWord, SuggestsOnlyWhatLooksLikeASlip) {
  constexpr std::array<std::string_view, 4> known = {"command", "commands", "title", "id"};
  const struct {
    std::string_view word;
    std::optional<std::string_view> nearest;
  } cases[] = {
      {"comand", "command"},    {"commadn", "command"},  {"commandss", "commands"}, {"titel", "title"},
      {"Title", "title"},       {"idd", "id"},   {"xyz", std::nullopt},     {"tile_size", std::nullopt},
      {"", std::nullopt},
  };
  // Each word is streamed with its expectation, so a failure names the case that broke.
  for (const auto& c : cases) EXPECT_EQ(nearest_word(c.word, known), c.nearest) << c.word;
}

}  // namespace
}  // namespace dyx::platform
