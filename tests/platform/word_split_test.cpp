#include "platform/word_split.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dyx::platform {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
  std::string text;
  Words words;
};

TEST(SplitWords, SplitsLikeAShell) {
  const SplitCase cases[] = {
      {"", {}},
      {" \t\n ", {}},
      {"a  b\tc\nd", {"a", "b", "c", "d"}},
      {"# only a comment", {}},
      {"a # rest of line\nb", {"a", "b"}},
      {"a#b \\#c '#'d", {"a#b", "#c", "#d"}},
      {"'a b' \"c d\"", {"a b", "c d"}},
      {"a'b c'd\"e f\"g", {"ab cde fg"}},
      {"'' \"\" x", {"", "", "x"}},
      {"'a\\b \"c\"'", {"a\\b \"c\""}},
      {"\"\\\" \\$ \\` \\\\ \\n \\a '\"", {"\" $ ` \\ \\n \\a '"}},
      {"\"a\\\nb\"", {"ab"}},
      {"a\\ b \\'c\\\" \\\\", {"a b", "'c\"", "\\"}},
      {"a\\\nb", {"ab"}},
      {"a \\\n b", {"a", "b"}},
      {"\\\n# still a comment", {}},
      {"caf\xC3\xA9 '\xE2\x80\x94'", {"caf\xC3\xA9", "\xE2\x80\x94"}},
  };
  // Each case stops at the first failure to return words and prints the input.
  for (const SplitCase& c : cases) {
    const auto words = split_words(c.text);
    ASSERT_TRUE(words.ok()) << c.text;
    EXPECT_EQ(*words, c.words) << c.text;
  }
}

TEST(SplitWords, FailsOnOpenQuoteOrTrailingBackslash) {
  for (const char* text : {"'open", "a \"open", "\"escaped quote\\\"", "trailing\\", "\"in quotes\\", "'ok' \"x"}) {
    EXPECT_FALSE(split_words(text).ok()) << text;
  }
}

}  // namespace
}  // namespace dyx::platform
