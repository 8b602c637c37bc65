#include "platform/pretty_json_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "platform/json.hpp"
#include "platform/json_samples.hpp"

namespace dyx {
namespace {

// Today's road through the value tree: what the direct writer must give byte for byte.
Result<std::string> reference(std::string_view text) {
  auto value = parse_json(text);
  if (!value) return fail(std::move(value.error()));
  return pretty_json(*value);
}

// Equal texts, or where they first differ: the library's own diff of two large texts would take far too long.
testing::AssertionResult same_text(const std::string& got, const std::string& expected) {
  if (got == expected) return testing::AssertionSuccess();
  const size_t at = size_t(std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first - got.begin());
  const size_t from = at < 40 ? 0 : at - 40;
  return testing::AssertionFailure() << "texts differ at byte " << at << ": got "
                                     << testing::PrintToString(got.substr(from, 80)) << ", expected "
                                     << testing::PrintToString(expected.substr(from, 80));
}

void expect_same_as_reference(std::string_view text) {
  const auto expected = reference(text);
  const auto got = pretty_json_text(text);
  const std::string shown = testing::PrintToString(std::string(text.substr(0, 80)));
  ASSERT_EQ(got.ok(), expected.ok()) << shown << (expected.ok() ? "" : " reference: " + expected.error());
  if (expected.ok()) {
    EXPECT_TRUE(same_text(*got, *expected)) << shown;
  } else {
    EXPECT_EQ(got.error(), expected.error()) << shown;
  }
}

// Documents the direct writer reads itself; each must come out as the value tree's writer puts it.
TEST(PrettyJsonText, DirectWriterMatchesTheValueTreeWriter) {
  for (const std::string& text : direct_documents()) {
    const auto expected = reference(text);
    ASSERT_TRUE(expected.ok()) << text.substr(0, 80);
    const auto direct = pretty_json_direct(text);
    ASSERT_TRUE(direct.has_value()) << text.substr(0, 80);
    EXPECT_TRUE(same_text(*direct, *expected)) << text.substr(0, 80);
  }
}

// Everything else goes through the value tree: the same text, or the same error.
TEST(PrettyJsonText, OtherTextsGiveTheValueTreesAnswerOrError) {
  for (const std::string& text : library_only_texts()) expect_same_as_reference(text);
}

// An object holding one huge member among small ones, unsorted, and many objects of unsorted keys.
TEST(PrettyJsonText, LargeDocumentsWithUnsortedKeys) {
  std::string items;
  for (int i = 0; i < 3000; ++i) {
    if (i > 0) items += ',';
    items += R"({"id":)" + std::to_string(i) + R"(,"name":"item )" + std::to_string(i) +
             R"(","tags":["a","b"],"size":)" + std::to_string(i * 37 % 1000) + R"(.5,"ready":true,"id":-)" +
             std::to_string(i) + "}";
  }
  expect_same_as_reference(R"({"z":1,"items":[)" + items + R"(],"a":{"y":2,"b":3},"m":"x"})");
  expect_same_as_reference(R"({"b":[)" + items + R"(],"a":[)" + items + "]}");
  // Many members with every key three times, so that the sort's treatment of equal keys shows.
  std::string repeated = "{";
  for (int round = 0; round < 3; ++round) {
    for (int k = 29; k >= 0; --k) repeated += "\"k" + std::to_string(k % 10) + "\":" + std::to_string(round * 100 + k) + ",";
  }
  repeated.back() = '}';
  expect_same_as_reference(repeated);
}

// Random documents of every kind of value, unsorted and duplicate keys, escapes and blanks.
TEST(PrettyJsonText, RandomDocuments) {
  std::mt19937 random(17);
  for (int i = 0; i < 300; ++i) {
    const std::string text = random_document(random);
    const auto expected = reference(text);
    ASSERT_TRUE(expected.ok()) << text;
    const auto direct = pretty_json_direct(text);
    ASSERT_TRUE(direct.has_value()) << text;
    EXPECT_TRUE(same_text(*direct, *expected)) << text;
  }
}

}  // namespace
}  // namespace dyx
