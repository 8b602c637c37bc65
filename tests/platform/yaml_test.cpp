/*
 * Exercises the YAML reader: scalar resolution under the core schema and explicit tags, and the
 * parse_yaml tree that keeps duplicate keys, scalar style and each node's line and column. It also
 * covers aliases and merge keys, and the errors for malformed, tagged, hostile and oversized
 * input. yaml_to_json converts to Json, where a later duplicate key wins, while parse_yaml keeps
 * every entry. Error results carry a message and, where the fault has a place, a line and column.
 */
#include "platform/yaml.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dyx::platform {
namespace {

// The value of `v` in a one-entry mapping.
Json scalar(const std::string& written) {
  // Wraps the text as the value of key v, so each scalar is read in block context. The message is
  // built only when the expectation fails, and a failed parse returns null Json so the table loop
  // goes on.
  const auto document = yaml_to_json("v: " + written);
  EXPECT_TRUE(document.ok()) << written << ": " << document.error().message;
  return document.ok() ? document.value().at("v") : Json();
}

TEST(YamlScalars, FollowTheCoreSchema) {
  // Written scalar and expected Json, in pairs. Only lowercase, capitalised and uppercase
  // spellings of null, true and false resolve, and yes/off stay strings. A leading zero is still
  // decimal ("017" is 17), while 0o and 0x are octal and hex, and 0b and underscores are not
  // numbers. Quoted and block scalars are always strings.
  const std::pair<std::string, Json> cases[] = {
      {"~", nullptr},
      {"null", nullptr},
      {"Null", nullptr},
      {"NULL", nullptr},
      {"", nullptr},
      {"nULL", "nULL"},
      {"true", true},
      {"True", true},
      {"TRUE", true},
      {"false", false},
      {"FALSE", false},
      {"tRUE", "tRUE"},
      {"yes", "yes"},
      {"off", "off"},
      {"42", 42},
      {"-17", -17},
      {"+5", 5},
      {"017", 17},
      {"0o17", 15},
      {"0x1F", 31},
      {"0x1f", 31},
      {"0b101", "0b101"},
      {"0x", "0x"},
      {"1_000", "1_000"},
      {"18446744073709551615", 18446744073709551615ull},
      {"-9223372036854775808", INT64_MIN},
      {"1.5", 1.5},
      {"-.5", -0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"2.5E-1", 0.25},
      {"1.2.3", "1.2.3"},
      {"12:30", "12:30"},
      {".inf", INFINITY},
      {"-.Inf", -INFINITY},
      {"+.INF", INFINITY},
      {"'42'", "42"},
      {"\"true\"", "true"},
      {"'~'", "~"},
      {"|\n  7\n", "7\n"},
      {"hello world", "hello world"},
      // Explicit tags fix the type whatever the style; the text must spell a value of it.
      {"!!str 7", "7"},
      {"!!str true", "true"},
      {"!!str ~", "~"},
      {"!!str", ""},
      {"! 7", "7"},
      {"!!bool true", true},
      {"!!bool 'FALSE'", false},
      {"!!int 5", 5},
      {"!!int \"0x1F\"", 31},
      {"!<tag:yaml.org,2002:int> -3", -3},
      {"!!float 5", 5.0},
      {"!!float -1.5e3", -1500.0},
      {"!!float .inf", INFINITY},
      {"!!null ''", nullptr},
      {"!!null ~", nullptr},
      {"!!null", nullptr},
      {"!!map {a: !!str 1}", {{"a", "1"}}},
      {"!!seq [1, !!float 2]", {1, 2.0}},
      {"! [x]", {"x"}},
  };
  // Json equality may treat an int and a float of the same value as equal, so the type is compared
  // too. For arrays, the last element's type catches a tagged 2.0 read as an int.
  for (const auto& [written, expected] : cases) {
    const Json value = scalar(written);
    EXPECT_EQ(value, expected) << written;
    EXPECT_EQ(value.type(), expected.type()) << written;
    if (value.is_array()) {
      EXPECT_EQ(value.back().type(), expected.back().type()) << written;
    }
  }
  // NaN never equals itself, so it is checked with isnan. Only the unsigned spelling resolves
  // ("-.nan" stays text), and an integer beyond 64 bits becomes a float instead of failing.
  EXPECT_TRUE(std::isnan(scalar(".NaN").get<double>()));
  EXPECT_EQ(scalar("-.nan"), "-.nan");
  EXPECT_TRUE(scalar("99999999999999999999").is_number_float());
}

TEST(YamlTree, KeepsDuplicateKeysAndScalarStyle) {
  // The second 'a' is single-quoted and its value double-quoted, so the tree keeps it as a
  // separate entry with a non-plain value.
  const auto tree = parse_yaml("a: 1\n'a': \"2\"\nb: plain\n");
  ASSERT_TRUE(tree.ok());
  ASSERT_EQ(tree->entries.size(), 3u);
  EXPECT_EQ(tree->entries[0].first.text, "a");
  EXPECT_EQ(tree->entries[1].first.text, "a");
  EXPECT_TRUE(tree->entries[0].second.is_plain());
  EXPECT_FALSE(tree->entries[1].second.is_plain());
  // Converted to Json, the last duplicate wins.
  EXPECT_EQ(yaml_to_json("a: 1\na: 2\n").value(), Json({{"a", 2}}));
}

TEST(YamlTree, NodesKnowWhereTheyStartAndPointersFindThem) {
  const auto tree = parse_yaml("menu:\n  - id: a\n    list: [x, ~]\n");
  ASSERT_TRUE(tree.ok());
  const struct {
    const char* pointer;
    int line;
    int column;
  } cases[] = {
      {"", 1, 1},
      {"/menu", 2, 3},
      {"/menu/0/id", 2, 9},
      {"/menu/0/list/1", 3, 15},
      // The deepest node on the way.
      {"/menu/0/nothing/more", 2, 5},
      {"/menu/7", 2, 3},
  };
  // yaml_node_at returns a reference and never fails: a pointer that leaves the tree stops at the
  // deepest node reached. So "/menu/7" lands on the sequence, and "/menu/0/nothing/more" on the
  // item's mapping.
  for (const auto& c : cases) {
    const YamlNode& node = yaml_node_at(*tree, c.pointer);
    EXPECT_EQ(node.line, c.line) << c.pointer;
    EXPECT_EQ(node.column, c.column) << c.pointer;
  }
  // find_yaml_scalar searches values only, so key scalars such as "menu" are never matched.
  ASSERT_NE(find_yaml_scalar(*tree, "x"), nullptr);
  EXPECT_EQ(find_yaml_scalar(*tree, "x")->column, 12);
  EXPECT_EQ(find_yaml_scalar(*tree, "menu"), nullptr) << "keys are not values";
}

TEST(YamlTree, ResolvesAliasesAndMergeKeys) {
  // In "one", the explicit y: 3 beats base's y: 2 even though it is written first. In "many",
  // earlier maps in the merge list win, so y comes from base (2), not other (20). A quoted "<<" is
  // an ordinary key.
  const char* text = R"(
base: &base {x: 1, y: 2}
other: &other {y: 20, z: 30}
one:
  y: 3
  <<: *base
many:
  <<: [*base, *other]
literal:
  "<<": kept
list: &list [a, b]
again: *list
)";
  const Json expected = {
      {"base", {{"x", 1}, {"y", 2}}},
      {"other", {{"y", 20}, {"z", 30}}},
      {"one", {{"x", 1}, {"y", 3}}},
      {"many", {{"x", 1}, {"y", 2}, {"z", 30}}},
      {"literal", {{"<<", "kept"}}},
      {"list", {"a", "b"}},
      {"again", {"a", "b"}},
  };
  EXPECT_EQ(yaml_to_json(text).value(), expected);
  // Merging an alias to a scalar is an error.
  EXPECT_FALSE(yaml_to_json("a: &s 1\nb:\n  <<: *s\n").ok());
}

TEST(YamlTree, TurnsOtherKeysIntoText) {
  // Non-string keys become text: the integer 1 as "1", null as "null", and a sequence key as its
  // compact JSON.
  EXPECT_EQ(yaml_to_json("1: a\n~: b\n[x, 2]: c\n").value(), Json({{"1", "a"}, {"null", "b"}, {"[\"x\",2]", "c"}}));
}

TEST(YamlErrors, NeedExactlyOneWellFormedDocument) {
  struct Case {
    std::string text;
    std::optional<int> line;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"# only a comment\n", std::nullopt},
      {"a: 1\n---\nb: 2\n", 2},
      {"a: b: c\n", 1},
      {"a: [1, 2\n", 2},
      {"a: 1\n b: 2\n", 2},
      {"a: *nowhere\n", 1},
  };
  for (const Case& c : cases) {
    const auto result = yaml_to_json(c.text);
    ASSERT_FALSE(result.ok()) << c.text;
    EXPECT_FALSE(result.error().message.empty()) << c.text;
    if (c.line) {
      EXPECT_EQ(result.error().line, c.line) << c.text << ": " << result.error().message;
      EXPECT_TRUE(result.error().column.has_value()) << c.text;
    }
  }
  // Explicit start and end markers around a single document are accepted.
  EXPECT_TRUE(yaml_to_json("---\na: 1\n...\n").ok());
}

TEST(YamlErrors, TagsOutsideTheCoreSchemaOrNotFittingTheValue) {
  // Text that must fail, with a fragment its message must contain. Redefining the !! handle with
  // %TAG takes !!int out of the core schema.
  const std::pair<std::string, std::string> cases[] = {
      {"v: !!bool yes", "does not fit its tag !!bool"},
      {"v: !!int 1.5", "does not fit its tag !!int"},
      {"v: !!int ''", "does not fit"},
      {"v: !!float 0x10", "does not fit"},
      {"v: !!null x", "does not fit"},
      {"v: !!map [1]", "cannot have the tag !!map"},
      {"v: !!seq {a: 1}", "cannot have the tag !!seq"},
      {"v: !!str [a]", "cannot have the tag !!str"},
      {"v: !!seq x", "cannot have"},
      {"v: !custom x", "tag !custom is not one of the core schema"},
      {"v: !foo {a: 1}", "not one of the core schema"},
      {"v: !!binary aGk=", "tag !!binary is not"},
      {"v: !!timestamp 2001-12-14", "not one of"},
      {"%TAG !! tag:example.com,2000:\n---\nv: !!int 5", "not one of"},
  };
  for (const auto& [text, fragment] : cases) {
    const auto result = yaml_to_json(text);
    ASSERT_FALSE(result.ok()) << text;
    EXPECT_NE(result.error().message.find(fragment), std::string::npos) << text << ": " << result.error().message;
    EXPECT_TRUE(result.error().line.has_value()) << text;
  }
}

// Ten levels of ten-way aliases, so expanding l9 would give 10^10 "lol" nodes. The reader must
// refuse on a node count instead of building them.
std::string billion_laughs() {
  std::string text = "l0: &l0 [lol, lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
  for (int i = 1; i < 10; ++i) {
    const std::string prev = "*l" + std::to_string(i - 1);
    text += "l" + std::to_string(i) + ": &l" + std::to_string(i) + " [";
    for (int k = 0; k < 10; ++k) text += (k ? ", " : "") + prev;
    text += "]\n";
  }
  return text;
}

// Each link nests the previous one ten levels deeper: no cycle, but far beyond any sane depth.
std::string deep_alias_chain() {
  // Each c_i wraps the previous alias in ten brackets, so c79 would nest 790 levels deep.
  std::string text = "c0: &c0 1\n";
  for (int i = 1; i < 80; ++i) {
    text += "c" + std::to_string(i) + ": &c" + std::to_string(i) + " " + std::string(10, '[') + "*c" +
            std::to_string(i - 1) + std::string(10, ']') + "\n";
  }
  return text;
}

TEST(YamlErrors, HostileDocumentsEndInAnErrorNotAHang) {
  // An empty fragment only requires failure, because find("") always succeeds. The first two cases
  // are 10,000-deep flow collections without aliases, and the self-referring anchors must fail as
  // containing themselves.
  const std::pair<std::string, std::string> cases[] = {
      {std::string(10'000, '[') + std::string(10'000, ']'), ""},
      {"a: " + std::string(10'000, '{') + std::string(10'000, '}'), ""},
      {billion_laughs(), "nodes"},
      {"&x [1, *x]", "contains it"},
      {"&m {a: 1, <<: *m}", "contains it"},
      {deep_alias_chain(), "nesting"},
  };
  for (const auto& [text, fragment] : cases) {
    const auto result = yaml_to_json(text);
    ASSERT_FALSE(result.ok()) << text.substr(0, 80);
    EXPECT_NE(result.error().message.find(fragment), std::string::npos) << result.error().message;
  }
}

TEST(YamlErrors, RefusesMultiMegabyteTextButReadsLargeConfigurations) {
  // About 200 KB of one-line flow mappings must parse into one item per entry.
  const std::string entry = "- {id: item, title: some longer title text to fill the line, n: 12345}\n";
  std::string text;
  while (text.size() < 200'000) text += entry;
  const auto large = yaml_to_json(text);
  ASSERT_TRUE(large.ok()) << large.error().message;
  // The division is exact because the text is built from whole entries only.
  EXPECT_EQ(large->size(), text.size() / entry.size());
  EXPECT_EQ(large->back().at("n"), 12345);

  while (text.size() < 5'000'000) text += entry;
  const auto huge = yaml_to_json(text);
  ASSERT_FALSE(huge.ok());
  EXPECT_NE(huge.error().message.find("larger"), std::string::npos) << huge.error().message;
}

}  // namespace
}  // namespace dyx::platform
