#pragma once
// JSON texts shared by the tests of the direct readers, each of which must agree with the library's reader, and
// a comparison of trees that tells the kinds of numbers apart.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/json.hpp"

namespace dyx {

inline std::string nested(size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// The same tree down to the kind of each number (unsigned, signed, double), which == does not tell apart.
inline testing::AssertionResult same_tree(const Json& got, const Json& expected, const std::string& where = "$") {
  if (got.type() != expected.type() || got.is_number_unsigned() != expected.is_number_unsigned() ||
      got.is_number_integer() != expected.is_number_integer() || got.size() != expected.size()) {
    return testing::AssertionFailure() << where << ": " << compact_json(got) << " vs " << compact_json(expected);
  }
  if (got.is_object()) {
    for (auto g = got.begin(), e = expected.begin(); g != got.end(); ++g, ++e) {
      if (g.key() != e.key()) return testing::AssertionFailure() << where << ": key " << g.key() << " vs " << e.key();
      if (auto same = same_tree(*g, *e, where + "." + g.key()); !same) return same;
    }
  } else if (got.is_array()) {
    for (size_t i = 0; i < got.size(); ++i) {
      if (auto same = same_tree(got[i], expected[i], where + "[" + std::to_string(i) + "]"); !same) return same;
    }
  } else if (compact_json(got) != compact_json(expected)) {
    return testing::AssertionFailure() << where << ": " << compact_json(got) << " vs " << compact_json(expected);
  }
  return testing::AssertionSuccess();
}

// Documents the direct readers read themselves: numbers of every form, literals and strings, containers, key order,
// duplicate keys, nesting up to the limit.
inline std::vector<std::string> direct_documents() {
  const std::string deepest_arrays = nested(kMaxJsonDepth, "[", "1", "]");
  const std::string deepest_objects = nested(kMaxJsonDepth - 1, "{\"k\":", "[]", "}");
  return {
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
}

// Texts the direct readers leave to the library: its errors, and the forms it reads for them.
inline std::vector<std::string> library_only_texts() {
  return {
      // errors
      "", "   ", "{} {}", "1 2", "[1,]", "[,1]", "[1 2]", "{\"a\" 1}", "{\"a\":1,}", "{a:1}", "{\"a\":}", "tru",
      "nul", "01", "-01", "1.", ".5", "-", "+1", "1e", "1e+", "0x10", "NaN", "Infinity", "1e400", "-1e400", "[1e999]",
      "\"open", "\"bad \\x escape\"", "\"\\u12\"", "\"\\uD800\"", "\"\\uDC00\"", "\"\\uD800\\u0041\"",
      "\"raw \t tab\"", std::string("\"nul \0 inside\"", 15), "\"\xFF\"", "\"\xC3\"", "\"\xC0\xAF\"",
      "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "[\"ok\", \"\xE2\x82\"]", "\xFF", "{\"\xFF\":1}", "[1]]", "{\"a\":1}}",
      nested(kMaxJsonDepth + 1, "[", "", "]"), nested(kMaxJsonDepth, "{\"k\":", "{}", "}"),
      nested(100'000, "[", "", "]"), "[" + nested(kMaxJsonDepth, "[", "", "]"),
      // forms only the library reads
      "\xEF\xBB\xBF{\"a\":1}", "\xEF\xBB", "1e-400", "[-1e-400]",
  };
}

// A random document of every kind of value, unsorted and duplicate keys, escapes and blanks.
inline std::string random_document(std::mt19937& random) {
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
  return value(0);
}

}  // namespace dyx
