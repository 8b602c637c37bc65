/*
 * Tests the rules that decide, from node_kind or a MenuItem, whether a node loads its children by
 * itself or only when it is entered.
 */
#include "nav/node.hpp"

#include <gtest/gtest.h>

namespace dyx::nav {
namespace {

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
  // Only an autoload_items node autoloads. A literal false auto_expand turns it off, and so does a
  // literal true expand_on_enter. Non-boolean values such as "no" or "true" are ignored, and a
  // bare string is not a node at all.
  for (const Case& c : cases) EXPECT_EQ(auto_expand_value(model::node_kind(c.node)), c.autoloads) << c.node.dump();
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
  // auto_expand is cleared back to unset before the widget changes, so the last check depends on
  // the widget alone.
  item.auto_expand.reset();
  item.widget = "lazy_items";
  EXPECT_FALSE(item_autoloads(item));
}

TEST(LoadsOnEnter, LazyOrAutoloadWithExpandOnEnter) {
  // Loading on enter holds for lazy_items, and for autoload_items only with expand_on_enter true;
  // the flag does nothing on other widgets such as panel.
  EXPECT_TRUE(loads_on_enter(model::node_kind(Json{{"widget", "lazy_items"}})));
  EXPECT_TRUE(loads_on_enter(model::node_kind(Json{{"widget", "autoload_items"}, {"expand_on_enter", true}})));
  EXPECT_FALSE(loads_on_enter(model::node_kind(Json{{"widget", "autoload_items"}})));
  EXPECT_FALSE(loads_on_enter(model::node_kind(Json{{"widget", "panel"}, {"expand_on_enter", true}})));
}

}  // namespace
}  // namespace dyx::nav
