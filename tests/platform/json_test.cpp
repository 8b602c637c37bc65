/*
 * Tests the JSON helpers. parse_json accepts exactly one document and fails with a message for
 * nesting past kMaxJsonDepth. The writers sort keys and replace invalid UTF-8. lossy_utf8 puts one
 * replacement character in place of each maximal invalid subpart. The member accessors give null
 * or nullopt for missing members and for other types.
 */
#include "platform/json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dyx {
namespace {

// Opening brackets followed by the same number of closing ones; for example, a depth of 2 gives
// "[[]]".
std::string nested_arrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(ParseJson, AcceptsExactlyOneDocument) {
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {" \n {\"a\": [1, 2]} \t\n", true},
      {"\"text\"", true},
      {"", false},
      {"   ", false},
      {"{} {}", false},
      {"1 2", false},
      {"[1] x", false},
      {"[1,", false},
      {"{\"a\": 1,}", false},
      {"\"\xff\"", false},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_json(c.text);
    EXPECT_EQ(parsed.ok(), c.ok) << c.text;
    if (!parsed.ok()) {
      EXPECT_FALSE(parsed.error().empty());
    }
  }
}

TEST(ParseJson, RejectsNestingBeyondTheLimitWithoutCrashing) {
  // Exactly kMaxJsonDepth levels parse, and one level more fails.
  EXPECT_TRUE(parse_json(nested_arrays(kMaxJsonDepth)).ok());
  EXPECT_FALSE(parse_json(nested_arrays(kMaxJsonDepth + 1)).ok());
  // 100'000 levels must fail with an error that mentions nesting, rather than crash.
  const auto deep = parse_json(nested_arrays(100'000));
  ASSERT_FALSE(deep.ok());
  EXPECT_NE(deep.error().find("nesting"), std::string::npos) << deep.error();
  // The same holds when the deep arrays sit under an object member.
  EXPECT_FALSE(parse_json("{\"a\":" + nested_arrays(100'000) + "}").ok());
}

TEST(ParseJson, CountsOnlyBracketsOutsideStrings) {
  // Brackets inside strings do not count, so ten more than the limit inside a string still parses.
  const std::string brackets(kMaxJsonDepth + 10, '[');
  std::string objects_and_arrays;  // exactly the limit: an object and an array per step
  // Each step opens an object and an array, which is two levels, so kMaxJsonDepth / 2 steps reach
  // the limit; wrapping the result in one more array goes one over.
  for (int i = 0; i < kMaxJsonDepth / 2; ++i) objects_and_arrays += "{\"k\":[";
  objects_and_arrays += "1";
  for (int i = 0; i < kMaxJsonDepth / 2; ++i) objects_and_arrays += "]}";
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {"[\"" + brackets + "\"]", true},
      {"[\"\\\"" + brackets + "\\\\\", 1]", true},  // an escaped quote, then an escaped backslash before the end
      {objects_and_arrays, true},
      {"[" + objects_and_arrays + "]", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_json(c.text).ok(), c.ok) << c.text.substr(0, 40);
}

TEST(JsonWriters, SortKeysAndIndentByTwo) {
  const Json value = parse_json(R"({"b": [1, {"c": null}], "a": "x"})").value();
  // The keys come out sorted, with a before b despite the input order.
  EXPECT_EQ(pretty_json(value), "{\n  \"a\": \"x\",\n  \"b\": [\n    1,\n    {\n      \"c\": null\n    }\n  ]\n}");
  EXPECT_EQ(compact_json(value), R"({"a":"x","b":[1,{"c":null}]})");
  EXPECT_EQ(compact_json(Json("é")), "\"é\"");
}

TEST(JsonWriters, ReplaceInvalidUtf8InsteadOfThrowing) {
  const Json value = {{"k", std::string("a\xff" "b")}};
  // The 0xff byte is written as U+FFFD (bytes EF BF BD).
  EXPECT_EQ(pretty_json(value), "{\n  \"k\": \"a\xEF\xBF\xBD" "b\"\n}");
  EXPECT_EQ(compact_json(value), "{\"k\":\"a\xEF\xBF\xBD" "b\"}");
}

TEST(Utf8, InvalidSequencesBecomeOneReplacementPerMaximalSubpart) {
  // U+FFFD encoded as UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain é € 😀", "plain é € 😀"},
      {"a\xff" "b", "a" + r + "b"},
      {"\xe2\x82", r},                         // truncated three-byte sequence: one subpart
      {"\xe2\x82" "A", r + "A"},
      {"\xf0\x9f\x98", r},                     // truncated four-byte sequence
      {"\xc0\xaf", r + r},                     // overlong lead is never valid
      {"\xed\xa0\x80", r + r + r},             // surrogate: the second byte is out of range
      {"\xf4\x90\x80\x80", r + r + r + r},     // above U+10FFFF
      {"\x80\x80", r + r},                     // stray continuation bytes
      {"\xe0\x80\x80", r + r + r},             // overlong three-byte form
      // long ASCII runs are skipped in words: a fault right after one, and a character across a word's end
      {"0123456789abcdef\xff", "0123456789abcdef" + r},
      {"01234567\x80" "abcdefgh", "01234567" + r + "abcdefgh"},
      {"0123456\xe2\x82\xac" "89abcdefgh\xe2\x82", "0123456\xe2\x82\xac" "89abcdefgh" + r},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lossy_utf8(c.in), c.out) << testing::PrintToString(c.in);
    // is_valid_utf8 must hold exactly for those inputs that lossy_utf8 leaves unchanged.
    EXPECT_EQ(is_valid_utf8(c.in), c.in == c.out) << testing::PrintToString(c.in);
  }
}

TEST(JsonMembers, TreatMissingMembersAndOtherTypesAsAbsent) {
  const Json object = {{"s", "text"}, {"b", true}, {"n", 1}};
  ASSERT_NE(json_member(object, "n"), nullptr);
  EXPECT_EQ(*json_member(object, "n"), 1);
  EXPECT_EQ(json_member(object, "missing"), nullptr);
  // An array has no members, so the lookup gives nullptr.
  EXPECT_EQ(json_member(Json::array({1}), "s"), nullptr);
  ASSERT_NE(json_string(object, "s"), nullptr);
  EXPECT_EQ(*json_string(object, "s"), "text");
  // A member that is present but of another type counts as absent.
  EXPECT_EQ(json_string(object, "n"), nullptr);
  EXPECT_EQ(json_bool(object, "b"), true);
  // json_bool gives nullopt, not false, for a member that is not a boolean.
  EXPECT_EQ(json_bool(object, "s"), std::nullopt);
}

}  // namespace
}  // namespace dyx
