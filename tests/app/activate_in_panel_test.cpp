#include "build_paths.hpp"
#include <gtest/gtest.h>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"
#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

model::MenuItem with(model::MenuItem m, std::function<void(model::MenuItem&)> set) {
  set(m);
  return m;
}

// Entries sent by a menu inside the focused panel.
TEST(ActivateInPanel, Rules) {
  testing::TempDir dir;
  dir.write("pane.yaml", "k: v\n");
  dir.write("doc.md", "# Doc");
  testing::ScopedEnv env;
  env.set("DYX_TUI_CONFIG_DIR", dir.str());

  const auto titled = [](std::string title) {
    return [title](AppState& s) {
      with_panel(s);
      s.pane_b_title = title;
    };
  };
  const std::string kv = "{\n  \"k\": \"v\"\n}";
  // A new entry chosen in the pane: the error of an earlier one is no longer shown over pane B.
  const auto new_entry = [](std::function<void(Snapshot&)> change) {
    return [change](Snapshot& s) {
      s.panel->b.error.reset();
      if (change) change(s);
    };
  };
  run_cases({
      {"nested panel: a failed command hides the file",
       titled("old"),
       msgs::ActivateMenuItem{with(item("p", "panel"),
                                   [](model::MenuItem& m) {
                                     m.pane_a_cmd = "false";
                                     m.pane_a_yaml = "pane.yaml";
                                     m.pane_b_yaml = "pane.yaml";
                                     m.panel_layout = "vertical";
                                   })},
       {},
       new_entry([&](Snapshot& s) {
         s.pane_b_title.reset();
         s.panel->content = "panel A: error Command failed: false\n | B: " + kv;
       })},
      {"nested panel without pane keys", with_panel, msgs::ActivateMenuItem{item("p", "panel")}, {},
       new_entry([](Snapshot& s) { s.panel->content = "panel A: - | B: -"; })},
      {"nested panel from a command, and the error of an unreadable file", with_panel,
       msgs::ActivateMenuItem{with(item("p", "panel"),
                                   [](model::MenuItem& m) {
                                     m.pane_a_cmd = "echo [1]";
                                     m.pane_b_yaml = "missing.yaml";
                                   })},
       {}, new_entry([&](Snapshot& s) {
         s.panel->content = "panel A: [\n  1\n] | B: error reading \"" DYX_TEST_SOURCE_DIR
                            "/missing.yaml\": No such file or directory";
       })},
      {"markdown replaces the content, layout kept",
       [](AppState& s) {
         with_panel(s);
         s.panel->layout = model::PanelLayout::Vertical;
       },
       msgs::ActivateMenuItem{with(item("md", "markdown"), [](model::MenuItem& m) { m.path = "doc.md"; })}, {},
       new_entry([](Snapshot& s) { s.panel->content = "markdown Pane B — Markdown"; })},
      {"watchdog replaces the content", with_panel,
       msgs::ActivateMenuItem{with(item("w", "watchdog"), [](model::MenuItem& m) {
         m.commands = std::vector<std::string>{"true"};
         m.pane_b_title = "Jobs";
       })},
       {},
       new_entry([](Snapshot& s) {
         s.pane_b_title = "Jobs";
         s.panel->content = "watchdog [true]";
       })},
      {"lazy item: an answer without a list shows whole", titled("Nodes"),
       msgs::ActivateMenuItem{with_command(item("l", "lazy_items"), "echo '{\"k\": \"v\"}'")}, {},
       new_entry([&](Snapshot& s) {
         s.pane_b_title.reset();
         s.panel->b = {kv, std::nullopt};
         s.panel->content = "viewer Pane B: " + kv;
       })},
      {"autoload item: the children list under the entry's title", with_panel,
       msgs::ActivateMenuItem{with(with_command(item("a", "autoload_items"), "echo '{\"data\": {\"items\": [1]}}'"),
                                   [](model::MenuItem& m) { m.pane_b_title = "Kids"; })},
       {},
       new_entry([](Snapshot& s) {
         s.pane_b_title = "Kids";
         s.panel->b = {"[\n  1\n]", std::nullopt};
         s.panel->content = "viewer Kids: [\n  1\n]";
       })},
      {"lazy item: a failed load shows in pane B", with_panel,
       msgs::ActivateMenuItem{with_command(item("l", "lazy_items"), "false")}, {"ShowToast Command failed: false 3 2"},
       new_entry([](Snapshot& s) {
         s.panel->b = {std::nullopt, "Command failed: false\n"};
         s.panel->content = "viewer Pane B: ";
       })},
      {"command goes to pane B, status untouched",
       [](AppState& s) {
         with_panel(s);
         s.status = "busy";
       },
       msgs::ActivateMenuItem{with_command(item("c"), "app c")}, {"LoadPaneCmd B app c"}, new_entry(nullptr)},
      {"welcome", with_panel, msgs::ActivateMenuItem{item("welcome")}, {},
       new_entry([](Snapshot& s) { s.view = View::Welcome; })},
      {"anything else still takes the title", titled("old"), msgs::ActivateMenuItem{item("x", "gauge")}, {},
       new_entry([](Snapshot& s) { s.pane_b_title.reset(); })},
      {"without a panel a watchdog changes nothing",
       [](AppState& s) {
         s.view = View::Panel;
         s.pane_focus = true;
       },
       msgs::ActivateMenuItem{with(item("w", "watchdog"), [](model::MenuItem& m) {
         m.commands = std::vector<std::string>{"true"};
       })},
       {}, nullptr},
      {"unfocused panel: the navigation rules apply",
       [](AppState& s) {
         with_panel(s);
         s.pane_focus = false;
       },
       msgs::ActivateMenuItem{item("md", "markdown")}, {},
       [](Snapshot& s) {
         s.pane_focus = true;
         s.panel = PanelSnapshot{{}, {}, {}, {}, "markdown Pane B — Markdown"};
       }},
  });
}

}  // namespace
}  // namespace dyx::app::test
