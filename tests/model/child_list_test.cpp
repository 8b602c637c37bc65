/*
 * Checks ChildList, which finds the array at the end of a path of keys in an answer text and
 * reports, for each node, its value, title, id, initial text and kind, plus the list as JSON. Each
 * result is compared with what the Json library and the helpers node_title, json_string and
 * node_kind give for the parsed tree. The list must therefore agree with it on escapes, duplicate
 * keys, non-object nodes and nested values. A list can also be built directly from values.
 */
#include "model/child_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace dyx::model {
namespace {

const std::vector<std::string_view> kDataItems = {"data", "items"};

// What the list must give for each node: the same as the value tree the library reads.
void expect_same_as_tree(const ChildList& list, const Json& values) {
  // Compares every accessor node by node, then reparses the list's own JSON to check it holds the
  // same array.
  ASSERT_EQ(list.size(), values.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& node = values[i];
    SCOPED_TRACE(node.dump());
    EXPECT_EQ(list.value(i), node);
    EXPECT_EQ(list.title(i), node_title(node));
    const std::string* id = json_string(node, "id");
    // Only a string id counts: an id that is missing or of another type must give none.
    EXPECT_EQ(list.id(i), id ? std::optional<std::string_view>(*id) : std::nullopt);
    const std::string* hint = json_string(node, "initial_text");
    EXPECT_EQ(list.initial_text(i), hint ? std::optional<std::string_view>(*hint) : std::nullopt);
    const NodeKind kind = node_kind(node);
    EXPECT_EQ(list.kind(i).widget, kind.widget);
    EXPECT_EQ(list.kind(i).expand_on_enter, kind.expand_on_enter);
    EXPECT_EQ(list.kind(i).auto_expand, kind.auto_expand);
  }
  EXPECT_EQ(Json::parse(list.json()), values);
}

TEST(ChildList, ReadsEachNodeAsTheValueTreeDoes) {
  const std::string answers[] = {
      R"({"ok":true,"data":{"items":[{"id":"a","title":"A","widget":"lazy_items","initial_text":"go"}]}})",
      // Escapes, titles of other types, names, duplicates (the last wins), nodes that are not objects.
      R"({"data":{"items":[{"ti\u0074le":"caf\u00e9 \"x\"","id":"q\n"},{"title":5,"name":"N"},
          {"title":"first","title":"second"},{"id":"x","id":7},{"widget":"autoload_items","expand_on_enter":true,
          "auto_expand":false},{"widget":"autoload_items","auto_expand":"no","expand_on_enter":1},
          42, "text", null, [1,{"title":"inner"}], {"b":[true,null],"a":1.5e3}, {}]}})",
      // Untitled nodes: the start of their compact JSON, in key order.
      R"( { "data" : { "items" : [ { "z" : "x" , "k" : ")" + std::string(80, 'k') + R"(" } ] } } )",
      R"({"data":{"items":[]}})",
  };
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer);
    std::string text = answer;
    // read takes a mutable string, so each case passes a copy of the answer.
    const std::optional<ChildList> list = ChildList::read(text, kDataItems);
    ASSERT_TRUE(list);
    expect_same_as_tree(*list, Json::parse(answer)["data"]["items"]);
  }
}

TEST(ChildList, FollowsThePathAsTheValueTreeDoes) {
  struct Case {
    std::string answer;
    std::vector<std::string_view> path;
    std::optional<size_t> size;  // nothing: no list there, the answer left as it was
  } cases[] = {
      {R"([1,2,3])", {}, 3},
      {R"({"data":{"items":[1]},"data":{"items":[1,2]}})", kDataItems, 2},
      {R"({"data":{"items":[1]},"data":5})", kDataItems, std::nullopt},
      {R"({"data":{"items":{"a":1}}})", kDataItems, std::nullopt},
      {R"({"data":[{"items":[1]}]})", kDataItems, std::nullopt},
      {R"({"r":{"":{"list":[1,2]}}})", {"r", "", "list"}, 2},
      {R"({"items":[1]})", kDataItems, std::nullopt},
      // Left to the library: errors, a trailing document, a number that underflows.
      {R"({"data":{"items":[1,]}})", kDataItems, std::nullopt},
      {R"({"data":{"items":[1]}} 2)", kDataItems, std::nullopt},
      {R"({"data":{"items":[1e-400]}})", kDataItems, std::nullopt},
  };
  // An empty path takes the whole answer as the list, and a repeated key is followed to its last
  // value. A path ending at a non-array, passing through an array or missing a key gives no list.
  for (Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::string text = c.answer;
    const std::optional<ChildList> list = ChildList::read(text, c.path);
    ASSERT_EQ(list.has_value(), c.size.has_value());
    if (list) {
      EXPECT_EQ(list->size(), *c.size);
    } else {
      // Without a list, the text must come back exactly as given.
      EXPECT_EQ(text, c.answer);
    }
  }
}

TEST(ChildList, FromValues) {
  const std::vector<Json> values = {Json{{"id", "a"}, {"title", "A"}}, Json(2), Json{{"name", "é\x01"}}};
  // A list built from values must answer as the array of those values does; a default list is
  // empty and prints as [].
  expect_same_as_tree(ChildList(values), Json(values));
  EXPECT_TRUE(ChildList().empty());
  EXPECT_EQ(ChildList().json(), "[]");
}

TEST(NodeTitle, TitleThenNameThenCompactJson) {
  // An untitled object is printed compactly and cut to 60 characters, so the 70 x keep 54 after
  // the six characters of the opening key.
  const std::string long_text(70, 'x');
  // 57 ASCII characters, then two-byte ones: the cut counts characters and never splits one.
  const Json accented = Json{{"k", std::string(51, 'a') + "éééé"}};
  // A string node keeps its quotes, and a non-string title falls through to name. In the accented
  // case, 6 + 51 = 57 ASCII characters leave room for three é.
  struct Case {
    Json node;
    std::string title;
  } cases[] = {
      {Json(42), "42"},
      {Json("hi"), "\"hi\""},
      {Json{{"title", "T"}, {"name", "N"}}, "T"},
      {Json{{"title", 5}, {"name", "N"}}, "N"},
      {Json{{"a", 1}, {"b", Json::array({true, nullptr})}}, R"({"a":1,"b":[true,null]})"},
      {Json{{"k", long_text}}, (R"({"k":")" + long_text).substr(0, 60)},
      {accented, R"({"k":")" + std::string(51, 'a') + "ééé"},
  };
  for (const Case& c : cases) EXPECT_EQ(node_title(c.node), c.title) << c.node.dump();
}

}  // namespace
}  // namespace dyx::model
