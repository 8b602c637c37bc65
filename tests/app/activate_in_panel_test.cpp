/*
 * Checks how ActivateMenuItem behaves when a panel already holds the focus. Each case prepares an
 * AppState, sends the activation, and compares the described effects and the edited snapshot. The
 * helpers build the expected edits. titled seeds a panel with an old pane B title, dropped_error
 * removes pane B's error, and renewed adds one to the pane serial on top of that. Entries that put
 * new content in pane B go through renewed; welcome and unhandled widgets only lose the error.
 */
#include <gtest/gtest.h>

#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

// Copies the item, lets set adjust the copy and returns it, so a case can build its message in one
// expression from an item() base.
model::MenuItem with(model::MenuItem m, std::function<void(model::MenuItem&)> set) {
  set(m);
  return m;
}

// Entries sent by a menu inside the focused panel. Nothing is run or read here: what the pane needs comes from
// the effects, and the pane shows "Loading…" meanwhile.
TEST(ActivateInPanel, Rules) {
  // Prepares a panel whose pane B title is title, so a case can check whether activation keeps,
  // replaces or clears it.
  const auto titled = [](std::string title) {
    return [title](AppState& s) {
      with_panel(s);
      s.pane_b_title = title;
    };
  };
  // A new entry: answers still due for the old one are dropped, and an error of the old one no longer shows over
  // pane B.
  const auto dropped_error = [](Snapshot& s) { s.panel->b.error.reset(); };
  // The expected edit for every entry that replaces pane B's content: one more pane serial plus
  // the dropped error. It captures dropped_error by reference.
  const auto renewed = [&](Snapshot& s) {
    ++s.pane_serial;
    dropped_error(s);
  };
  run_cases({
      {"nested panel: the file is not consulted when a command is configured",
       titled("old"),
       msgs::ActivateMenuItem{with(item("p", "panel"),
                                   [](model::MenuItem& m) {
                                     // pane_a_cmd is set, so pane A loads only its command and
                                     // pane_a_yaml is never requested. Pane B has no command and
                                     // loads its file; that order of choice is what the expected
                                     // effects pin down.
                                     m.pane_a_cmd = "false";
                                     m.pane_a_yaml = "pane.yaml";
                                     m.pane_b_yaml = "pane.yaml";
                                     m.panel_layout = "vertical";
                                   })},
       {"LoadPaneCmd sub A false", "LoadPaneYaml sub B pane.yaml"},
       [&](Snapshot& s) {
         renewed(s);
         // The entry gives the nested panel no title, so the old title "old" is cleared rather
         // than kept.
         s.pane_b_title.reset();
         s.panel->content = "panel A: loading | B: loading";
       }},
      {"nested panel without pane keys", with_panel, msgs::ActivateMenuItem{item("p", "panel")}, {},
       [&](Snapshot& s) {
         // With no pane keys no load goes out, and both sub-panes show "-" at once instead of
         // "loading".
         renewed(s);
         s.panel->content = "panel A: - | B: -";
       }},
      {"nested panel from a command and a file", with_panel,
       msgs::ActivateMenuItem{with(item("p", "panel"),
                                   [](model::MenuItem& m) {
                                     // The brackets of echo [1] reach the effect unchanged.
                                     // missing.yaml is not checked here: the load is still issued.
                                     m.pane_a_cmd = "echo [1]";
                                     m.pane_b_yaml = "missing.yaml";
                                   })},
       {"LoadPaneCmd sub A echo [1]", "LoadPaneYaml sub B missing.yaml"},
       [&](Snapshot& s) {
         renewed(s);
         s.panel->content = "panel A: loading | B: loading";
       }},
      {"markdown replaces the content, layout kept",
       [](AppState& s) {
         with_panel(s);
         // The layout is set beforehand so the case checks that a markdown entry leaves it alone;
         // the expected edit never touches the layout.
         s.panel->layout = model::PanelLayout::Vertical;
       },
       msgs::ActivateMenuItem{with(item("md", "markdown"), [](model::MenuItem& m) { m.path = "doc.md"; })},
       {"ReadMarkdown doc.md | Pane B — Markdown"},
       [&](Snapshot& s) {
         renewed(s);
         // The entry has no pane_b_title, so both the ReadMarkdown effect and the loading text use
         // the default name "Pane B — Markdown".
         s.panel->content = "loading Pane B — Markdown";
       }},
      {"watchdog replaces the content", with_panel,
       msgs::ActivateMenuItem{with(item("w", "watchdog"), [](model::MenuItem& m) {
         m.commands = std::vector<std::string>{"true"};
         m.pane_b_title = "Jobs";
       })},
       {"Supervise"},
       [&](Snapshot& s) {
         renewed(s);
         // The watchdog's pane_b_title "Jobs" becomes the panel title, and the content lists each
         // command in brackets.
         s.pane_b_title = "Jobs";
         s.panel->content = "watchdog [true]";
       }},
      {"lazy item: its children load under Pane B", titled("Nodes"),
       msgs::ActivateMenuItem{with_command(item("l", "lazy_items"), "echo '{\"k\": \"v\"}'")}, {"LoadPaneChildren l"},
       [&](Snapshot& s) {
         renewed(s);
         // A lazy item clears the old title "Nodes" and loads under the default name Pane B. An
         // autoload item, in the next case, takes its own pane_b_title.
         s.pane_b_title.reset();
         s.panel->content = "loading Pane B";
       }},
      {"autoload item: its children load under the entry's title", with_panel,
       msgs::ActivateMenuItem{with(with_command(item("a", "autoload_items"), "echo '{\"data\": {\"items\": [1]}}'"),
                                   [](model::MenuItem& m) { m.pane_b_title = "Kids"; })},
       {"LoadPaneChildren a"},
       [&](Snapshot& s) {
         renewed(s);
         s.pane_b_title = "Kids";
         s.panel->content = "loading Kids";
       }},
      {"command goes to pane B, status untouched",
       [](AppState& s) {
         with_panel(s);
         // The status is preset to "busy" to show that a command routed to pane B leaves the
         // status line as it was.
         s.status = "busy";
       },
       msgs::ActivateMenuItem{with_command(item("c"), "app c")}, {"LoadPaneCmd B app c"},
       [&](Snapshot& s) {
         renewed(s);
         s.panel->content = "loading Pane B";
       }},
      {"welcome", with_panel, msgs::ActivateMenuItem{item("welcome")}, {},
       [&](Snapshot& s) {
         // Welcome does not count as new pane content: no serial bump, only the error goes and the
         // view switches.
         dropped_error(s);
         s.view = View::Welcome;
       }},
      {"anything else still takes the title", titled("old"), msgs::ActivateMenuItem{item("x", "gauge")}, {},
       [&](Snapshot& s) {
         dropped_error(s);
         // A gauge is not handled as content, yet its missing pane_b_title still clears the old
         // one.
         s.pane_b_title.reset();
       }},
      {"without a panel a watchdog changes nothing",
       [](AppState& s) {
         // Panel view and focus with no panel object: the watchdog is not started and nothing in
         // the state moves.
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
         // Without the focus the entry is handled by the navigation rules, which build a fresh
         // panel with default layout and hand it the focus.
         s.pane_focus = false;
       },
       msgs::ActivateMenuItem{item("md", "markdown")}, {},
       [&](Snapshot& s) {
         renewed(s);
         s.pane_focus = true;
         s.panel = PanelSnapshot{{}, {}, {}, {}, "markdown Pane B — Markdown"};
       }},
  });
}

}  // namespace
}  // namespace dyx::app::test
