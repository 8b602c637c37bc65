/*
 * Tests activating and refreshing entries: menu items, children of loaded lists, and the watchdog
 * entry. Most tests are tables for run_cases. Each case gives a starting state, a message, the
 * effects expected in order, and the edits that turn the starting snapshot into the expected one.
 * Two tests drive update directly instead: one reads the WatchdogConfig built from an entry, the
 * other opens one watchdog three ways and compares the supervision each time.
 * EnterTogglesExpandableItems steps one state through repeated presses, checking that lazy items
 * reload at every expansion and autoload items do not.
 */
#include <gtest/gtest.h>

#include "app/apply_pane_document.hpp"
#include "support/widget_cast.hpp"
#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

// Sets every panel key, with both a command and a file for each pane. The layout is written in
// capitals and the size as "1:3", so the cases check the parsing into PanelLayout::Vertical and
// PanelRatio::OneToThree.
model::MenuItem panel_item() {
  model::MenuItem m = item("p", "panel");
  m.pane_b_title = "Details";
  m.panel_layout = "VERTICAL";
  m.panel_size = "1:3";
  m.pane_b_yaml = "b.yaml";
  m.pane_a_yaml = "a.yaml";
  m.pane_b_cmd = "app b";
  m.pane_a_cmd = "app a";
  return m;
}

// Pane B waits for a load: its earlier error goes, and "Loading…" stands in for the content.
void shows_loading(Snapshot& s) {
  s.panel->b.error.reset();
  s.panel->content = "loading Pane B";
}

TEST(ActivateMenuItem, Rules) {
  // autoload_on_enter differs only in expand_on_enter, which turns a plain expansion with no
  // effect into one that issues LoadForMenu.
  model::MenuItem autoload = item("auto", "autoload_items");
  model::MenuItem autoload_on_enter = autoload;
  autoload_on_enter.expand_on_enter = true;
  // A welcome entry with a command streams it like any command item instead of switching view. A
  // command on a panel item also runs before any panel is built.
  run_cases({
      {"welcome", nullptr, msgs::ActivateMenuItem{item("welcome")}, {},
       [](Snapshot& s) { s.view = View::Welcome; }},
      {"welcome with a command runs it", nullptr, msgs::ActivateMenuItem{with_command(item("welcome"), "app hi")},
       {"RunStreaming app hi #1"}, [](Snapshot& s) { s.status = "Running: Title welcome"; }},
      {"command streams and clears the percent", [](AppState& s) { s.progress_percent = 40; },
       msgs::ActivateMenuItem{with_command(item("c"), "app c")}, {"RunStreaming app c #1"},
       [](Snapshot& s) {
         // The status names the item by its title, and a percent left from an earlier run (40) is
         // cleared.
         s.status = "Running: Title c";
         s.percent.reset();
       }},
      {"command before panel", nullptr, msgs::ActivateMenuItem{with_command(item("c", "panel"), "app c")},
       {"RunStreaming app c #1"}, [](Snapshot& s) { s.status = "Running: Title c"; }},
      {"command in the panel view goes to pane B",
       [](AppState& s) {
         with_panel(s);
         s.status = "busy";
       },
       msgs::ActivateMenuItem{with_command(item("c"), "app c")}, {"LoadPaneCmd B app c"},
       [](Snapshot& s) {
         // In the panel view the same command goes to pane B instead of streaming. The status
         // stays "busy", and the pane serial goes up by one.
         s.panel->b.error.reset();
         s.panel->content = "loading Pane B";
         ++s.pane_serial;
       }},
      {"panel entry replaces the panel",
       [](AppState& s) {
         with_panel(s);
         // The focus is off beforehand, so the case checks that the new panel takes it.
         s.pane_focus = false;
       },
       msgs::ActivateMenuItem{panel_item()},
       {"LoadPaneCmd A app a", "LoadPaneCmd B app b", "LoadPaneYaml A a.yaml", "LoadPaneYaml B b.yaml"},
       [](Snapshot& s) {
         // Unlike a nested panel, a top-level panel entry issues all four loads even though each
         // pane has both a command and a file. Commands come before files, and A before B.
         s.pane_b_title = "Details";
         s.pane_focus = true;
         s.panel = PanelSnapshot{{}, {}, model::PanelLayout::Vertical, model::PanelRatio::OneToThree,
                                 "loading Details"};
         ++s.pane_serial;
       }},
      {"panel entry without pane keys", [](AppState& s) { s.pane_b_title = "old"; },
       msgs::ActivateMenuItem{item("p", "panel")}, {},
       [](Snapshot& s) {
         // With no panel beforehand the view switches to Panel. Having no pane keys, pane B shows
         // an empty viewer titled Pane B and nothing loads.
         s.view = View::Panel;
         s.pane_b_title.reset();
         s.pane_focus = true;
         s.panel = PanelSnapshot{{}, {}, {}, {}, "viewer Pane B: "};
         ++s.pane_serial;
       }},
      {"header", nullptr, msgs::ActivateMenuItem{item("h", "header")}, {}, nullptr},
      {"unknown widget", nullptr, msgs::ActivateMenuItem{item("x", "gauge")}, {}, nullptr},
      {"expanded lazy item collapses and keeps its children",
       [](AppState& s) {
         // The node is expanded, still marked loading and holding children. The expected edit
         // changes only expanded, so the loading mark and the children stay after the collapse,
         // and menu:other is untouched.
         s.expanded = {"menu:l", "menu:other"};
         s.loading = {"menu:l"};
         s.children["menu:l"] = {Json(1)};
       },
       msgs::ActivateMenuItem{item("l", "lazy_items")}, {}, [](Snapshot& s) { s.expanded = {"menu:other"}; }},
      {"autoload item expands without a load", nullptr, msgs::ActivateMenuItem{autoload}, {},
       [](Snapshot& s) { s.expanded = {"menu:auto"}; }},
      {"autoload item with expand_on_enter loads", nullptr, msgs::ActivateMenuItem{autoload_on_enter},
       {"LoadForMenu menu:auto auto"},
       [](Snapshot& s) {
         // With expand_on_enter the expansion also marks the node loading, paired with the
         // LoadForMenu effect.
         s.expanded = {"menu:auto"};
         s.loading = {"menu:auto"};
       }},
  });
}

TEST(ActivateMenuItem, WidgetEntriesOpenAPanel) {
  // A markdown entry with its own title and a path, so the case can check that the title names the
  // loading text and the ReadMarkdown effect.
  model::MenuItem titled_markdown = item("md", "markdown");
  titled_markdown.pane_b_title = "Guide";
  titled_markdown.path = "doc.md";
  model::MenuItem watchdog = item("w", "watchdog");
  // Two commands, so the content shows how several are listed; each appears in its own brackets.
  watchdog.commands = {{"true", "sh -c 'exit 0'"}};
  // Layout and size are set only to show that a watchdog ignores them: its expected panel is
  // vertical with the default ratio.
  watchdog.panel_layout = "horizontal";
  watchdog.panel_size = "1:3";
  const auto focused_panel = [](AppState& s) {
    s.pane_b_title = "kept";
  };
  // A fresh panel with the focus on it, showing `content`.
  const auto opened = [](model::PanelLayout layout, std::string content) {
    return [layout, content](Snapshot& s) {
      s.view = View::Panel;
      s.pane_focus = true;
      s.panel = PanelSnapshot{{}, {}, layout, {}, content};
      ++s.pane_serial;
    };
  };
  // Markdown panels open Horizontal, while both watchdog cases expect Vertical whatever
  // panel_layout the entry carries.
  const auto horizontal = model::PanelLayout::Horizontal, vertical = model::PanelLayout::Vertical;
  run_cases({
      {"markdown without a path", focused_panel, msgs::ActivateMenuItem{item("md", "markdown")}, {},
       opened(horizontal, "markdown Pane B — Markdown")},
      {"markdown with its own title reads its file meanwhile", focused_panel, msgs::ActivateMenuItem{titled_markdown},
       {"ReadMarkdown doc.md | Guide"}, opened(horizontal, "loading Guide")},
      {"watchdog stacks, ignores the panel keys and starts once placed", focused_panel,
       msgs::ActivateMenuItem{watchdog}, {"Supervise"},
       opened(vertical, "watchdog [true] [sh -c 'exit 0']")},
      {"watchdog without commands", nullptr, msgs::ActivateMenuItem{item("w", "watchdog")},
       {"Supervise"}, opened(vertical, "watchdog")},
  });
}

TEST(ActivateMenuItem, WatchdogSettingsFromTheEntry) {
  // set adjusts a bare watchdog entry; want is the config expected on the widget that activation
  // places in pane B.
  struct Case {
    const char* name;
    std::function<void(model::MenuItem&)> set;
    state::WatchdogConfig want;
  };
  // Every field is set here, so a key that is not copied from the entry shows up as a mismatch.
  state::WatchdogConfig all_set;
  all_set.sequential = all_set.auto_restart = all_set.stop_on_failure = true;
  all_set.max_retries = 4;
  all_set.restart_delay_ms = 20;
  all_set.allowed_exit_codes = {};
  all_set.on_panic_exit_cmd = "app panic";
  // The entry gives stderr_lines as the string "show", which must map to StderrLines::Show.
  all_set.stderr_lines = state::StderrLines::Show;
  // The defaults case has no set: an entry with no keys must yield a config equal to a
  // default-built one.
  const Case cases[] = {
      {"defaults", nullptr, {}},
      {"every key",
       [](model::MenuItem& m) {
         m.sequential = m.auto_restart = m.stop_on_failure = true;
         m.max_retries = 4;
         m.restart_delay_ms = 20;
         m.allowed_exit_codes = std::vector<int32_t>{};
         m.on_panic_exit_cmd = "app panic";
         m.stderr_lines = "show";
       },
       all_set},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model::MenuItem entry = item("w", "watchdog");
    // set is null for the defaults case, so it is called only when present.
    if (c.set) c.set(entry);
    AppState s;
    (void)update(s, msgs::ActivateMenuItem{entry});
    // ASSERT_NE stops this case before config() is read if pane B holds no WatchdogWidget.
    const auto* watchdog = state::widget_as<widgets::WatchdogWidget>(s.pane_widget());
    ASSERT_NE(watchdog, nullptr);
    const state::WatchdogConfig& got = watchdog->config();
    EXPECT_EQ(got.sequential, c.want.sequential);
    EXPECT_EQ(got.auto_restart, c.want.auto_restart);
    EXPECT_EQ(got.stop_on_failure, c.want.stop_on_failure);
    EXPECT_EQ(got.max_retries, c.want.max_retries);
    EXPECT_EQ(got.restart_delay_ms, c.want.restart_delay_ms);
    EXPECT_EQ(got.allowed_exit_codes, c.want.allowed_exit_codes);
    EXPECT_EQ(got.on_panic_exit_cmd, c.want.on_panic_exit_cmd);
    EXPECT_EQ(got.stderr_lines, c.want.stderr_lines);
  }
}

// Opening a watchdog entry again while its commands run shows the same supervision and starts nothing: from the
// navigation, from inside the panel, and as a pane document naming the same commands and settings.
TEST(ActivateMenuItem, WatchdogOpenedAgainShowsTheRunningOne) {
  model::MenuItem entry = item("w", "watchdog");
  entry.commands = {{"sleep 0"}};
  AppState s;
  // shown returns the supervision the widget refers to, so equality below means the very object
  // kept running, not a new one with equal settings.
  const auto shown = [&] { return state::widget_as<widgets::WatchdogWidget>(s.pane_widget())->supervision(); };
  // Only the first opening issues Supervise; every later opening must issue nothing.
  EXPECT_EQ(describe(update(s, msgs::ActivateMenuItem{entry})), Effects{"Supervise"});
  const auto first = shown();
  ASSERT_TRUE(s.pane_focus);
  EXPECT_EQ(describe(update(s, msgs::ActivateMenuItem{entry})), Effects{}) << "inside the panel";
  EXPECT_EQ(shown(), first);
  // With the focus off the panel, the same entry goes through the navigation rules, which must
  // still find the running watchdog.
  s.pane_focus = false;
  EXPECT_EQ(describe(update(s, msgs::ActivateMenuItem{entry})), Effects{}) << "from the navigation";
  EXPECT_EQ(shown(), first);
  // A document naming the same commands, with the other settings left at their defaults as the
  // entry's are, is matched too.
  const auto from_document = apply_pane_document(true, Json{{"type", "watchdog"}, {"commands", {"sleep 0"}}}, s);
  ASSERT_TRUE(from_document);
  EXPECT_EQ(describe(*from_document), Effects{});
  EXPECT_EQ(shown(), first);
}

TEST(ActivateMenuItem, EnterTogglesExpandableItems) {
  AppState s;
  const auto enter = [&s](const model::MenuItem& m) { return describe(update(s, msgs::ActivateMenuItem{m})); };

  // A lazy item loads at every expansion.
  const model::MenuItem lazy = item("l", "lazy_items");
  // The first press expands the lazy item and loads its children.
  EXPECT_EQ(enter(lazy), Effects{"LoadForMenu menu:l l"});
  // The loading mark is cleared by hand before the next press.
  s.loading.clear();
  EXPECT_EQ(enter(lazy), Effects{});
  EXPECT_FALSE(s.expanded.contains("menu:l"));
  // A third press loads again even though the item was loaded before; this is what sets lazy items
  // apart from autoload ones.
  EXPECT_EQ(enter(lazy), Effects{"LoadForMenu menu:l l"});
  EXPECT_TRUE(s.expanded.contains("menu:l") && s.loading.contains("menu:l"));

  // An autoload item whose children came at start-up collapses, then expands again without a load.
  s.children["menu:a"] = {Json(1)};
  s.expanded.insert("menu:a");
  const model::MenuItem autoload = item("a", "autoload_items");
  EXPECT_EQ(enter(autoload), Effects{});
  EXPECT_FALSE(s.expanded.contains("menu:a"));
  EXPECT_EQ(enter(autoload), Effects{});
  EXPECT_TRUE(s.expanded.contains("menu:a"));
  EXPECT_FALSE(s.loading.contains("menu:a"));

  // With expand_on_enter it loads again at each expansion.
  model::MenuItem on_enter = autoload;
  on_enter.expand_on_enter = true;
  // The node is still expanded from the previous step, so the first press collapses it without
  // effects and only the second loads.
  EXPECT_EQ(enter(on_enter), Effects{});
  EXPECT_EQ(enter(on_enter), Effects{"LoadForMenu menu:a a"});
}

TEST(ActivateChild, Rules) {
  const Json lazy = {{"id", "x"}, {"widget", "lazy_items"}};
  const Json autoload = {{"id", "y"}, {"widget", "autoload_items"}};
  Json autoload_on_enter = autoload;
  autoload_on_enter["expand_on_enter"] = true;
  // name is what the status line shows when the child runs.
  const Json command = {{"name", "Deploy"}, {"command", "app deploy"}};
  const Json leaf = {{"id", "z"}, {"n", 1}};
  // The two-space indented dump the JSON view is expected to show.
  const std::string leaf_text = "{\n  \"id\": \"z\",\n  \"n\": 1\n}";
  // Children are addressed by their parent's path plus their id, or #index when they have none, as
  // in menu:a/#0.
  run_cases({
      {"lazy child loads", nullptr, msgs::ActivateChild{lazy, "menu:a/x"},
       {"LoadForValue menu:a/x " + lazy.dump()},
       [](Snapshot& s) {
         s.expanded = {"menu:a/x"};
         s.loading = {"menu:a/x"};
       }},
      {"expanded lazy child collapses", [](AppState& s) { s.expanded = {"menu:a/x"}; },
       msgs::ActivateChild{lazy, "menu:a/x"}, {}, [](Snapshot& s) { s.expanded.clear(); }},
      // A node's load error stays under it until it is collapsed or loads again.
      {"collapsing drops the node's error",
       [](AppState& s) {
         s.expanded = {"menu:a/x"};
         s.node_errors["menu:a/x"] = "boom";
         s.node_errors["menu:a/y"] = "other";
       },
       msgs::ActivateChild{lazy, "menu:a/x"}, {},
       [](Snapshot& s) {
         // Only the collapsed node's error is erased; menu:a/y keeps its own.
         s.expanded.clear();
         s.node_errors.erase("menu:a/x");
       }},
      {"loading again drops it", [](AppState& s) { s.node_errors["menu:a/x"] = "boom"; },
       msgs::ActivateChild{lazy, "menu:a/x"}, {"LoadForValue menu:a/x " + lazy.dump()},
       [](Snapshot& s) {
         s.expanded = {"menu:a/x"};
         s.loading = {"menu:a/x"};
         s.node_errors.clear();
       }},
      {"autoload child with expand_on_enter loads", nullptr, msgs::ActivateChild{autoload_on_enter, "menu:a/y"},
       {"LoadForValue menu:a/y " + autoload_on_enter.dump()},
       [](Snapshot& s) {
         s.expanded = {"menu:a/y"};
         s.loading = {"menu:a/y"};
       }},
      {"autoload child without expand_on_enter shows itself",
       [](AppState& s) {
         s.error_text = "old error";
         // An old error and scroll offset 7 are set to check that showing a JSON view clears the
         // error and scrolls back to 0.
         s.output.scroll.offset = 7;
       },
       msgs::ActivateChild{autoload, "menu:a/y"}, {},
       [&](Snapshot& s) {
         s.view = View::Json;
         s.error.reset();
         s.output = pretty_json(autoload);
         s.scroll = 0;
       }},
      {"leaf shows its JSON", nullptr, msgs::ActivateChild{leaf, "menu:a/z"}, {},
       [&](Snapshot& s) {
         s.view = View::Json;
         s.output = leaf_text;
       }},
      {"command child streams with its title", nullptr, msgs::ActivateChild{command, "menu:a/#0"},
       {"RunStreaming app deploy #1"}, [](Snapshot& s) { s.status = "Running: Deploy"; }},
      {"command child in the panel view goes to pane B", with_panel, msgs::ActivateChild{command, "menu:a/#0"},
       {"LoadPaneCmd B app deploy"}, shows_loading},
      {"leaf in the panel view writes pane B and keeps the content", with_panel,
       msgs::ActivateChild{leaf, "menu:a/z"}, {},
       [&](Snapshot& s) {
         // In the panel view a leaf writes pane B's text directly: no serial bump and no change to
         // the panel's content.
         s.panel->b.text = leaf_text;
         s.panel->b.error.reset();
       }},
      {"leaf in the panel view without a panel", [](AppState& s) { s.view = View::Panel; },
       msgs::ActivateChild{leaf, "menu:a/z"}, {}, nullptr},
  });
}

TEST(Refresh, Rules) {
  Json autoload_child = {{"widget", "autoload_items"}, {"command", "app kids"}};
  const Json command_child = {{"title", "Run"}, {"command", "app run"}};
  model::MenuItem bare_panel = item("p", "panel");
  run_cases({
      {"lazy item loads whether or not expanded",
       [](AppState& s) {
         // Refreshing a lazy item loads even when it is expanded with children; activating it in
         // that state would collapse it instead.
         s.expanded = {"menu:l"};
         s.children["menu:l"] = {Json(1)};
       },
       msgs::RefreshMenuItem{item("l", "lazy_items")}, {"LoadForMenu menu:l l"},
       [](Snapshot& s) { s.loading = {"menu:l"}; }},
      {"autoload item loads", nullptr, msgs::RefreshMenuItem{item("a", "autoload_items")},
       {"LoadForMenu menu:a a"},
       [](Snapshot& s) {
         s.expanded = {"menu:a"};
         s.loading = {"menu:a"};
       }},
      {"command item streams", nullptr, msgs::RefreshMenuItem{with_command(item("c"), "app c")},
       {"RunStreaming app c #1"}, [](Snapshot& s) { s.status = "Running: Title c"; }},
      {"command item in the panel view", with_panel, msgs::RefreshMenuItem{with_command(item("c"), "app c")},
       {"LoadPaneCmd B app c"}, shows_loading},
      {"panel item reloads its panes without rebuilding", with_panel, msgs::RefreshMenuItem{panel_item()},
       {"LoadPaneCmd A app a", "LoadPaneCmd B app b", "LoadPaneYaml A a.yaml", "LoadPaneYaml B b.yaml"},
       shows_loading},
      {"panel item without pane keys", with_panel, msgs::RefreshMenuItem{bare_panel}, {}, nullptr},
      {"plain item", nullptr, msgs::RefreshMenuItem{item("x")}, {}, nullptr},
      {"autoload child loads regardless of expand_on_enter", nullptr,
       msgs::RefreshChild{autoload_child, "menu:a/#2"}, {"LoadForValue menu:a/#2 " + autoload_child.dump()},
       [](Snapshot& s) {
         // Refreshing an autoload child loads it without expand_on_enter and marks it expanded.
         s.expanded = {"menu:a/#2"};
         s.loading = {"menu:a/#2"};
       }},
      {"command child streams even in the panel view", with_panel, msgs::RefreshChild{command_child, "menu:a/#0"},
       {"RunStreaming app run #1"}, [](Snapshot& s) { s.status = "Running: Run"; }},
      {"leaf child", nullptr, msgs::RefreshChild{Json{{"id", "z"}}, "menu:a/z"}, {}, nullptr},
  });
}

}  // namespace
}  // namespace dyx::app::test
