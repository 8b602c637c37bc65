/*
 * Checks that TextList keeps its texts in order, including empty, multibyte and embedded-NUL ones,
 * and that a copy shares one storage block while equality compares the texts one by one.
 */
#include "platform/text_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dyx::platform {
namespace {

TEST(TextList, HoldsTextsInOrderAndCopiesShareThem) {
  const std::vector<std::string> texts = {"", "a", "", "日本", std::string("nul\0in", 6)};
  const TextList list(texts);
  ASSERT_EQ(list.size(), texts.size());
  EXPECT_TRUE(std::equal(list.begin(), list.end(), texts.begin(), texts.end()));
  EXPECT_EQ(std::find(list.begin(), list.end(), "日本") - list.begin(), 3);

  const TextList copy = list;
  EXPECT_EQ(copy[3].data(), list[3].data()) << "one block for both";
  EXPECT_EQ(copy, list);
  EXPECT_EQ(TextList({"", "a", "", "日本", std::string_view("nul\0in", 6)}), list);
  EXPECT_NE(TextList({"a", ""}), TextList({"", "a"}));
  // Equality looks at the boundaries between texts, not only at their joined bytes, so "ab"
  // differs from "a","b".
  EXPECT_NE(TextList({"ab"}), TextList({"a", "b"}));
  EXPECT_TRUE(TextList().empty());
  EXPECT_EQ(TextList(std::vector<std::string>{}), TextList());
}

}  // namespace
}  // namespace dyx::platform
