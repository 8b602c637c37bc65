#include "platform/json_reader.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/json.hpp"
#include "platform/json_samples.hpp"

namespace dyx {
namespace {

void expect_library_tree(const std::string& text) {
  const auto expected = parse_json(text);
  ASSERT_TRUE(expected.ok()) << text.substr(0, 80);
  const auto direct = read_json_direct(text);
  ASSERT_TRUE(direct.has_value()) << text.substr(0, 80);
  EXPECT_TRUE(same_tree(*direct, *expected)) << text.substr(0, 80);
}

TEST(JsonReader, GivesTheLibrarysTree) {
  for (const std::string& text : direct_documents()) expect_library_tree(text);
  std::mt19937 random(23);
  for (int i = 0; i < 300; ++i) expect_library_tree(random_document(random));
}

TEST(JsonReader, LeavesErrorsAndRareFormsToTheLibrary) {
  for (const std::string& text : library_only_texts()) {
    EXPECT_FALSE(read_json_direct(text).has_value()) << testing::PrintToString(text.substr(0, 80));
  }
}

// Many objects whose members come unsorted and twice, nested below members that sort before and after them;
// and one object of many members.
TEST(JsonReader, LargeDocumentWithUnsortedAndRepeatedKeys) {
  std::string items;
  for (int i = 0; i < 2000; ++i) {
    if (i > 0) items += ',';
    items += R"({"title":"n )" + std::to_string(i) + R"(","id":)" + std::to_string(i) +
             R"(,"tags":["a",{"z":1,"a":[]}],"id":"again )" + std::to_string(i) + R"(","size":-)" +
             std::to_string(i) + ".5}";
  }
  expect_library_tree(R"({"z":1,"data":{"items":[)" + items + R"(],"next":null},"a":{"y":2,"b":3}})");
  // An object of many members, every key four times, so that the order of equal keys shows in a long sort.
  std::string many = "{";
  for (int round = 0; round < 4; ++round) {
    for (int k = 29; k >= 0; --k) many += "\"k" + std::to_string(k % 10) + "\":" + std::to_string(round * 100 + k) + ",";
  }
  many.back() = '}';
  expect_library_tree(many);
}

}  // namespace
}  // namespace dyx
