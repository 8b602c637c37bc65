#include "platform/pretty_json_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "platform/json.hpp"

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

std::string nested(size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// Documents the direct writer reads itself; each must come out as the value tree's writer puts it.
TEST(PrettyJsonText, DirectWriterMatchesTheValueTreeWriter) {
  const std::string deepest_arrays = nested(kMaxJsonDepth, "[", "1", "]");
  const std::string deepest_objects = nested(kMaxJsonDepth - 1, "{\"k\":", "[]", "}");
  const std::string documents[] = {
      // numbers of every form
      "0", "-0", "7", "-7", "123456789", "9223372036854775807", "-9223372036854775808", "-9223372036854775809",
      "18446744073709551615", "18446744073709551616", "100000000000000000000000", "-100000000000000000000000",
      "1.5", "-1.5", "0.1", "1.0", "-0.0", "0.0", "1e5", "1E+2", "1e-5", "2.5E-3", "1e15", "1e16", "1e21",
      "123456789012345678.0", "0.000123", "5e-324", "1.7976931348623157e308", "-2.2250738585072014e-308",
      "3.141592653589793", "[1, -0, -0.0, 1e2, 0.5e-7, 12345678901234567890]",
      // literals and strings
      "true", "false", "null", "\"\"", "\"plain text\"", "\"é € 😀 \xE4\xB8\xAD\"",
      R"("\"\\\/\b\f\n\r\t")", R"("\u0000 \u0001 \u001f \u007f \u0080 \u00e9 \u20AC")", R"("\uD83D\uDE00")",
      R"("\ud83d\ude00 mixed Case \uABCD")", "\"\x7F raw delete\"", R"("a\u0022b\u005cc")",
      // containers
      "{}", "[]", "[{}]", "[[]]", "{\"a\":{}}", "{\"a\":[]}", "[[], {}, [[]], {\"x\": {}}]",
      " \t\r\n {\"b\" : [1 ,2] , \"a\" : null } \n ",
      // key order: byte-wise on the decoded keys
      R"({"b":1,"a":2,"c":3})", R"({"z":{"y":1,"x":[{"d":1,"c":2}]},"a":0})", R"({"B":1,"a":2,"_":3,"":4})",
      R"({"é":1,"e":2,"z":3})", R"({"\u0042":1,"A":2})", R"({"a\nb":1,"a b":2,"a\u0000":3})",
      // duplicate keys: the last one stays, wherever it sorts
      R"({"a":1,"a":2})", R"({"b":1,"a":2,"b":{"c":3}})", R"({"a":1,"\u0061":2})", R"({"x":[1],"y":2,"x":[3,4],"x":5})",
      R"({"k":{"n":1,"n":{"m":2,"m":3}}})",
      // nesting up to the limit
      deepest_arrays, deepest_objects, nested(kMaxJsonDepth / 2, "{\"k\":[", "1", "]}"),
  };
  for (const std::string& text : documents) {
    const auto expected = reference(text);
    ASSERT_TRUE(expected.ok()) << text.substr(0, 80);
    const auto direct = pretty_json_direct(text);
    ASSERT_TRUE(direct.has_value()) << text.substr(0, 80);
    EXPECT_TRUE(same_text(*direct, *expected)) << text.substr(0, 80);
  }
}

// Everything else goes through the value tree: the same text, or the same error.
TEST(PrettyJsonText, OtherTextsGiveTheValueTreesAnswerOrError) {
  const std::string texts[] = {
      // errors
      "", "   ", "{} {}", "1 2", "[1,]", "[,1]", "[1 2]", "{\"a\" 1}", "{\"a\":1,}", "{a:1}", "{\"a\":}", "tru",
      "nul", "01", "-01", "1.", ".5", "-", "+1", "1e", "1e+", "0x10", "NaN", "Infinity", "1e400", "-1e400", "[1e999]",
      "\"open", "\"bad \\x escape\"", "\"\\u12\"", "\"\\uD800\"", "\"\\uDC00\"", "\"\\uD800\\u0041\"",
      "\"raw \t tab\"", std::string("\"nul \0 inside\"", 15), "\"\xFF\"", "\"\xC3\"", "\"\xC0\xAF\"",
      "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "[\"ok\", \"\xE2\x82\"]", "\xFF", "{\"\xFF\":1}", "[1]]", "{\"a\":1}}",
      nested(kMaxJsonDepth + 1, "[", "", "]"), nested(kMaxJsonDepth, "{\"k\":", "{}", "}"),
      nested(100'000, "[", "", "]"), "[" + nested(kMaxJsonDepth, "[", "", "]"),
      // forms the value tree reads for the direct writer
      "\xEF\xBB\xBF{\"a\":1}", "\xEF\xBB", "1e-400", "[-1e-400]",
  };
  for (const std::string& text : texts) expect_same_as_reference(text);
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
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const std::string scalars[] = {"0", "-0", "42", "-17", "3.25", "-0.0", "1e300", "6.02e23", "1E-7",
                                 "18446744073709551616", "true", "false", "null", "\"\"", "\"text\"",
                                 R"("tab\there")", R"("\u00e9\ud83d\ude00")", "\"中文\"", R"("q\"uote")"};
  const std::string keys[] = {"a", "b", "B", "aa", "", "é", "a\\u0062", "\\n", "z9", "\\u0061"};
  const std::string blanks[] = {"", "", " ", "\n  ", "\t"};
  std::function<std::string(int)> value = [&](int depth) -> std::string {
    const int kind = depth > 5 ? 0 : pick(4);
    const std::string& blank = blanks[pick(5)];
    if (kind == 0) return blank + scalars[pick(std::size(scalars))];
    const bool object = kind == 1 || kind == 3;
    std::string text = blank + (object ? "{" : "[");
    const int count = pick(5);
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += ",";
      if (object) text += "\"" + keys[pick(std::size(keys))] + "\"" + blanks[pick(5)] + ":";
      text += value(depth + 1);
    }
    return text + blanks[pick(5)] + (object ? "}" : "]");
  };
  for (int i = 0; i < 300; ++i) {
    const std::string text = value(0);
    const auto expected = reference(text);
    ASSERT_TRUE(expected.ok()) << text;
    const auto direct = pretty_json_direct(text);
    ASSERT_TRUE(direct.has_value()) << text;
    EXPECT_TRUE(same_text(*direct, *expected)) << text;
  }
}

}  // namespace
}  // namespace dyx
