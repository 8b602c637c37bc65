/*
 * Tests two messages update handles apart from panes. Tick advances app.tick and ends the toast
 * once the tick reaches toast_until. StartAutoloads loads each autoload_items entry with no
 * children yet and marks the autoloads done.
 */
#include <gtest/gtest.h>

#include "app/update.hpp"

namespace dyx::app {
namespace {

TEST(Notices, ATickEndsAToastWhenItsTimeIsUp) {
  state::AppState app;
  app.toast_text = "stays";
  // Tick 3 with toast_until 5: the first tick makes 4 and the toast stays, and the second makes 5
  // and ends it.
  app.toast_until = 5;
  app.tick = 3;
  update(app, state::msgs::Tick{});
  EXPECT_EQ(app.tick, 4u);
  EXPECT_TRUE(app.toast_text);
  update(app, state::msgs::Tick{});
  EXPECT_FALSE(app.toast_text);
}

TEST(Notices, AutoloadsStartOnceForEntriesNotLoadedYet) {
  state::AppState app;
  for (const char* id : {"fresh", "loaded", "plain"}) {
    model::MenuItem item;
    item.id = id;
    item.title = id;
    if (std::string(id) != "plain") item.widget = "autoload_items";
    app.config.menu.push_back(item);
  }
  // Even an empty children list counts as loaded, so "loaded" is skipped; "plain" has no autoload
  // widget.
  app.children["menu:loaded"] = {};
  const state::Effects effects = update(app, state::msgs::StartAutoloads{});
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(std::get<state::effects::LoadForMenu>(effects[0]).key, "menu:fresh");
  EXPECT_TRUE(app.loading.contains("menu:fresh"));
  EXPECT_TRUE(app.expanded.contains("menu:fresh"));
  EXPECT_TRUE(app.autoloads_done);
}

}  // namespace
}  // namespace dyx::app
