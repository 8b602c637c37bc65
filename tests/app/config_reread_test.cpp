/*
 * Tests how update handles a reread of the configuration file and the tick that asks for one. A
 * ConfigReread holding a new menu replaces app.config. It keeps only the expanded keys, children
 * and selection whose entries still exist, clears the configuration error and node errors, and
 * switches to the Menu view with a success toast. One holding a failure keeps the old menu and
 * shows the error as the view's error and as a toast. Both store the new stamp. A Tick yields a
 * LookAtConfig effect only while config_reload is on.
 */
#include <gtest/gtest.h>

#include "app/update.hpp"
#include "nav/flatten.hpp"
#include "nav/keys.hpp"

namespace dyx::app {
namespace {

namespace fx = state::effects;
using state::msgs::ConfigReread;

// Builds a bare entry titled by its own id; lazy gives it the "lazy_items" widget, the kind of
// entry whose loaded children these tests keep in app.children under "menu:" plus the id.
model::MenuItem entry(const std::string& id, bool lazy = false) {
  model::MenuItem item;
  item.id = id;
  item.title = id;
  if (lazy) item.widget = "lazy_items";
  return item;
}

// Wraps entries in an AppConfig whose other two members are fixed, so two configurations built
// here differ only by their menus.
model::AppConfig menu_of(std::vector<model::MenuItem> items) { return model::AppConfig{"H", std::nullopt, std::move(items)}; }

// Every reread here carries this stamp; the tests check it reaches app.config_stamp whether the
// read worked or failed.
const platform::FileStamp kNewStamp{7, 42, 123'456'789};

// Entries "a" (expanded, children x and y) and "gone" (expanded, with a load error), the selection on "a/y".
state::AppState opened_menu() {
  state::AppState app;
  app.config = menu_of({entry("a", true), entry("gone", true), entry("b")});
  // Both lazy entries are open, so their children show as rows under them in the flattened list.
  app.expanded = std::set<std::string>{"menu:a", "menu:gone"};
  app.children = std::map<std::string, model::ChildList>{{"menu:a", {Json{{"id", "x"}}, Json{{"id", "y"}}}},
                                                          {"menu:gone", {Json{{"id", "z"}}}}};
  app.node_errors = std::map<std::string, std::string>{{"menu:gone", "failed"}};
  // Flattened, the rows are a, a/x, a/y, gone, gone/z, b, so index 2 is child y of entry a.
  app.menu.selected = 2;  // a, a/x, a/y
  // An open panel and a nonzero pane_serial let the success test check that a reread of the menu
  // leaves pane content and pending pane loads alone.
  app.panel.emplace();
  app.pane_serial = 5;
  return app;
}

// Maps the selected row back to a key through the same flattening the menu draws: a child row
// gives its row key, such as "menu:a/y", a top entry gives its menu key, and any other row kind
// gives "?".
std::string selected_title(const state::AppState& app) {
  const auto& row = nav::flatten_nodes(app).at(app.menu.selected);
  if (const auto* child = std::get_if<state::rows::Child>(&row)) return nav::row_key(*child);
  if (const auto* item = std::get_if<state::rows::Item>(&row)) return nav::menu_key(app.config.menu[item->index]);
  return "?";
}

TEST(ConfigReread, NewMenuKeepsWhatWasOpenAndChosenByKey) {
  state::AppState app = opened_menu();
  // A stale error and the Welcome view are set so the test can show a good read clears the one and
  // returns to the Menu view.
  app.config_error = "nav.yaml:1:1: error: before";
  app.view = state::View::Welcome;
  const state::Effects effects =
      update(app, ConfigReread{menu_of({entry("new"), entry("b"), entry("a", true)}), kNewStamp, {}});

  EXPECT_EQ(app.config.menu.size(), 3u);
  // "gone" is not in the new menu, so its expanded key, children and load error all go, while "a"
  // keeps everything it had.
  EXPECT_EQ(app.expanded.get(), (std::set<std::string>{"menu:a"}));
  EXPECT_EQ(app.children.size(), 1u);
  EXPECT_TRUE(app.node_errors.empty());
  // new, b, a, a/x, a/y: the same child, moved down with the entries put before it.
  EXPECT_EQ(app.menu.selected, 4u);
  EXPECT_EQ(selected_title(app), "menu:a/y");
  EXPECT_EQ(app.view, state::View::Menu);
  EXPECT_FALSE(app.config_error);
  EXPECT_EQ(app.config_stamp, kNewStamp);
  EXPECT_TRUE(app.panel);
  EXPECT_EQ(app.pane_serial, 5u);
  ASSERT_EQ(effects.size(), 1u);
  const auto& toast = std::get<fx::ShowToast>(effects[0]);
  EXPECT_EQ(toast.text, "Configuration reloaded");
  EXPECT_EQ(toast.level, state::ToastLevel::Success);
}

// The selected row gone/z belongs to an entry the new menu drops; the new list a, a/x, a/y, b has
// four rows and the selection ends on index 3, entry b.
TEST(ConfigReread, SelectionWhoseEntryWentStaysInTheList) {
  state::AppState app = opened_menu();
  app.menu.selected = 4;  // a, a/x, a/y, gone, gone/z
  (void)update(app, ConfigReread{menu_of({entry("a", true), entry("b")}), kNewStamp, {}});
  // a, a/x, a/y, b
  EXPECT_EQ(app.menu.selected, 3u);
}

TEST(ConfigReread, FailureKeepsTheMenuAndShowsTheError) {
  state::AppState app = opened_menu();
  const model::AppConfig before = app.config;
  const std::string error = "nav.yaml:3:4: error: end of sequence not found";
  const state::Effects effects = update(app, ConfigReread{fail(error), kNewStamp, {}});

  EXPECT_EQ(app.config, before);
  EXPECT_EQ(app.expanded.get(), (std::set<std::string>{"menu:a", "menu:gone"}));
  EXPECT_EQ(app.menu.selected, 2u);
  EXPECT_EQ(app.view, state::View::Menu);
  EXPECT_EQ(app.config_error, error);
  // Known, so the same broken file is not read again and again.
  EXPECT_EQ(app.config_stamp, kNewStamp);
  ASSERT_EQ(effects.size(), 1u);
  const auto& toast = std::get<fx::ShowToast>(effects[0]);
  EXPECT_EQ(toast.text, error);
  EXPECT_EQ(toast.level, state::ToastLevel::Error);
}

TEST(ConfigReread, TickLooksAtTheFileOnlyWhenReloadIsOn) {
  state::AppState app;
  app.config_path = "nav.yaml";
  app.config_stamp = kNewStamp;
  // A fresh AppState has reload off, so this first tick yields no effect at all.
  EXPECT_TRUE(update(app, state::msgs::Tick{}).empty());
  app.config_reload = true;
  const state::Effects effects = update(app, state::msgs::Tick{});
  ASSERT_EQ(effects.size(), 1u);
  const auto& look = std::get<fx::LookAtConfig>(effects[0]);
  EXPECT_EQ(look.path, "nav.yaml");
  EXPECT_EQ(look.known, kNewStamp);
}

}  // namespace
}  // namespace dyx::app
