/*
 * Tests menu_key, which prefixes a menu item's id with menu:, and child_key, which appends to the
 * parent key either the child's string id or # followed by the child's position.
 */
#include "nav/keys.hpp"

#include <gtest/gtest.h>

#include "model/child_list.hpp"

namespace dyx::nav {
namespace {

TEST(MenuKey, IsMenuPrefixAndId) {
  model::MenuItem item;
  item.id = "svc";
  EXPECT_EQ(menu_key(item), "menu:svc");
}

TEST(ChildKey, StringIdOrPosition) {
  struct Case {
    const char* parent;
    Json child;
    size_t index;
    const char* key;
  } cases[] = {
      {"menu:svc", Json{{"id", "web"}}, 0, "menu:svc/web"},
      {"menu:svc", Json{{"title", "no id"}}, 3, "menu:svc/#3"},
      {"menu:a", Json{{"id", 7}}, 3, "menu:a/#3"},
      {"menu:svc/web", Json::object(), 0, "menu:svc/web/#0"},
      {"menu:a", Json(42), 1, "menu:a/#1"},
      {"menu:a", Json{{"id", ""}}, 5, "menu:a/"},
  };
  for (const Case& c : cases) {
    const model::ChildList list{c.child};
    // The id is read through a one-element ChildList. A numeric id or a non-object child falls
    // back to its position, while an empty string id is kept as it is, giving menu:a/.
    EXPECT_EQ(child_key(c.parent, list.id(0), c.index), c.key) << c.child.dump();
  }
}

}  // namespace
}  // namespace dyx::nav
