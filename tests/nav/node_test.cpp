#include "nav/node.hpp"

#include <gtest/gtest.h>

namespace dyx::nav {
namespace {

TEST(TitleFromValue, TitleThenNameThenCompactJson) {
  const std::string long_text(70, 'x');
  // 57 ASCII characters, then two-byte ones: the cut counts characters and never splits one.
  const Json accented = Json{{"k", std::string(51, 'a') + "éééé"}};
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
  for (const Case& c : cases) EXPECT_EQ(title_from_value(c.node), c.title) << c.node.dump();
}

TEST(AutoExpand, OnlyAutoloadNodesThatLoadByThemselves) {
  struct Case {
    Json node;
    bool autoloads;
  } cases[] = {
      {Json{{"widget", "autoload_items"}}, true},
      {Json{{"widget", "autoload_items"}, {"auto_expand", true}}, true},
      {Json{{"widget", "autoload_items"}, {"auto_expand", "no"}}, true},
      {Json{{"widget", "autoload_items"}, {"auto_expand", false}}, false},
      {Json{{"widget", "autoload_items"}, {"expand_on_enter", true}}, false},
      {Json{{"widget", "autoload_items"}, {"expand_on_enter", "true"}}, true},
      {Json{{"widget", "lazy_items"}}, false},
      {Json("autoload_items"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(auto_expand_value(c.node), c.autoloads) << c.node.dump();
}

TEST(AutoExpand, ItemsFollowTheSameRule) {
  model::MenuItem item;
  item.widget = "autoload_items";
  EXPECT_TRUE(item_autoloads(item));
  item.auto_expand = true;
  EXPECT_TRUE(item_autoloads(item));
  item.expand_on_enter = true;
  EXPECT_FALSE(item_autoloads(item));
  item.expand_on_enter = false;
  item.auto_expand = false;
  EXPECT_FALSE(item_autoloads(item));
  item.auto_expand.reset();
  item.widget = "lazy_items";
  EXPECT_FALSE(item_autoloads(item));
}

TEST(LoadsOnEnter, LazyOrAutoloadWithExpandOnEnter) {
  EXPECT_TRUE(loads_on_enter(Json{{"widget", "lazy_items"}}));
  EXPECT_TRUE(loads_on_enter(Json{{"widget", "autoload_items"}, {"expand_on_enter", true}}));
  EXPECT_FALSE(loads_on_enter(Json{{"widget", "autoload_items"}}));
  EXPECT_FALSE(loads_on_enter(Json{{"widget", "panel"}, {"expand_on_enter", true}}));
}

}  // namespace
}  // namespace dyx::nav
