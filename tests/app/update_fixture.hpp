/*
 * Turns each update test into data. snapshot copies the visible parts of AppState into the plain,
 * comparable Snapshot, reducing the panel's content widget to its describe string. The describe
 * overloads reduce effects to one line each. A Case carries a setup, one message, the expected
 * effect lines and a change. run_cases applies that change to a snapshot taken before update and
 * compares it with the snapshot taken after. PrintTo makes a failing comparison print readable
 * fields, and the builders at the end prepare the usual starting states.
 */
#pragma once
// Runs `update` on a prepared state and compares the whole visible outcome: every field a handler may touch,
// so a case lists only what it expects to change and anything else that changes fails it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/update.hpp"
#include "platform/json.hpp"
#include "panes/new_panel.hpp"
#include "support/describe_widget.hpp"
#include "support/load_results.hpp"

namespace dyx::app::test {

using state::AppState;
using state::View;
namespace msgs = state::msgs;

// Two pane snapshots are equal when their text, error and loading match, plus layout, ratio and
// the content's describe string. Other PaneData members take no part in the comparison.
struct PanelSnapshot {
  state::PaneData a, b;
  model::PanelLayout layout = model::PanelLayout::Horizontal;
  model::PanelRatio ratio = model::PanelRatio::Even;
  std::string content;
  bool operator==(const PanelSnapshot& o) const {
    return a.text == o.a.text && a.error == o.a.error && a.loading == o.a.loading && b.text == o.b.text &&
           b.error == o.b.error && b.loading == o.b.loading && layout == o.layout && ratio == o.ratio &&
           content == o.content;
  }
};

// Equality is defaulted over every field. The positional initializer in snapshot() depends on this
// declaration order, so adding or moving a field means updating both places.
struct Snapshot {
  View view = View::Menu;
  std::optional<std::string> status;
  std::optional<double> percent;
  std::optional<std::string> output, error;
  size_t scroll = 0;
  std::optional<std::string> pane_b_title;
  bool pane_focus = false;
  std::set<std::string> expanded, loading;
  std::map<std::string, std::vector<Json>> children;
  std::optional<PanelSnapshot> panel;
  std::map<std::string, std::string> node_errors;
  uint64_t pane_serial = 0;
  bool operator==(const Snapshot&) const = default;
};

// Each list by its nodes' values.
inline std::map<std::string, std::vector<Json>> children_values(const AppState& s) {
  std::map<std::string, std::vector<Json>> out;
  for (const auto& [key, list] : s.children) {
    // Taking out[key] creates an entry even for an empty list, so a key with no nodes still shows
    // up as an empty vector.
    std::vector<Json>& values = out[key];
    for (size_t i = 0; i < list.size(); ++i) values.push_back(list.value(i));
  }
  return out;
}

inline Snapshot snapshot(const AppState& s) {
  // The values follow Snapshot's member order. panel starts as nullopt and is filled below only
  // when the state has a panel, and output and error keep only their text through str().
  Snapshot out{s.view,
               s.status,
               s.progress_percent,
               s.output_text ? std::optional<std::string>(s.output_text->str()) : std::nullopt,
               s.error_text ? std::optional<std::string>(s.error_text->str()) : std::nullopt,
               s.output.scroll.offset,
               s.pane_b_title,
               s.pane_focus,
               s.expanded,
               s.loading,
               children_values(s),
               std::nullopt,
               s.node_errors,
               s.pane_serial};
  // The content widget is reduced to a string such as "viewer old: old text", which is what the
  // cases write in their changes.
  if (s.panel) out.panel = PanelSnapshot{s.panel->a, s.panel->b, s.panel->layout, s.panel->ratio,
                                         testing::describe(s.panel->content.get())};
  return out;
}

inline std::ostream& operator<<(std::ostream& os, const std::optional<std::string>& v) {
  // Quotes a present value and prints "none" for an empty one; PrintTo uses this for its optional
  // strings.
  return os << (v ? "\"" + *v + "\"" : std::string("none"));
}

// gtest finds PrintTo for Snapshot and uses it when EXPECT_EQ fails, so the message lists each
// field instead of raw bytes.
inline void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << "\n  view " << state::view_name(s.view) << ", status " << s.status << ", percent "
      << (s.percent ? std::to_string(*s.percent) : "none") << ", scroll " << s.scroll << ", pane_b_title "
      << s.pane_b_title << ", focus " << s.pane_focus << ", pane serial "
      << s.pane_serial << "\n  output " << s.output
      << "\n  error " << s.error << "\n  expanded {";
  for (const auto& k : s.expanded) *os << k << " ";
  *os << "} loading {";
  for (const auto& k : s.loading) *os << k << " ";
  *os << "}\n  children {";
  for (const auto& [k, v] : s.children) *os << k << "=" << Json(v).dump() << " ";
  *os << "} node errors {";
  for (const auto& [k, v] : s.node_errors) *os << k << "=" << v << " ";
  *os << "}";
  if (s.panel) {
    *os << "\n  panel a " << s.panel->a.text << "/" << s.panel->a.error << "/" << s.panel->a.loading << ", b "
        << s.panel->b.text << "/" << s.panel->b.error << "/" << s.panel->b.loading << ", layout "
        << int(s.panel->layout) << ", ratio " << int(s.panel->ratio) << ", content " << s.panel->content;
  }
}

// One line per effect, enough to tell them apart.
inline std::string pane_name(bool pane_b) { return pane_b ? "B " : "A "; }
inline std::string describe(const state::effects::LoadForMenu& e) { return "LoadForMenu " + e.key + " " + e.item.id; }
inline std::string describe(const state::effects::LoadForValue& e) {
  return "LoadForValue " + e.key + " " + e.value.dump();
}
inline std::string describe(const state::effects::RunStreaming& e) {
  return "RunStreaming " + e.command + " #" + std::to_string(e.stream);
}
inline std::string sub_pane(bool sub) { return sub ? "sub " : ""; }
// For example, a load into pane A of a sub-panel with command "echo x" reads "LoadPaneCmd sub A
// echo x".
inline std::string describe(const state::effects::LoadPaneCmd& e) {
  return "LoadPaneCmd " + sub_pane(e.sub_pane) + pane_name(e.pane_b) + e.command;
}
inline std::string describe(const state::effects::LoadPaneYaml& e) {
  return "LoadPaneYaml " + sub_pane(e.sub_pane) + pane_name(e.pane_b) + e.path;
}
inline std::string describe(const state::effects::ShowToast& e) {
  // For example, "ShowToast boom 3 2" is the text "boom", shown for 3 seconds at level 2.
  return "ShowToast " + e.text + " " + std::to_string(e.seconds) + " " + std::to_string(static_cast<int>(e.level));
}
inline std::string describe(const state::effects::LoadPaneChildren& e) { return "LoadPaneChildren " + e.item.id; }
inline std::string describe(const state::effects::ReadMarkdown& e) {
  return "ReadMarkdown " + e.path + " | " + e.title;
}
inline std::string describe(const state::effects::LoadFormSchema& e) { return "LoadFormSchema " + e.command; }
inline std::string describe(const state::effects::RunCommand& e) { return "RunCommand " + e.command; }
inline std::string describe(const state::effects::StartWorker& e) { return "StartWorker " + e.what; }
inline std::string describe(const state::effects::Supervise&) { return "Supervise"; }
// Catch-all for effect types without their own overload; the exact overloads above win when they
// match. Every such effect reads "other", so cases cannot tell those types apart.
inline std::string describe(const auto&) { return "other"; }

inline std::vector<std::string> describe(const state::Effects& effects) {
  std::vector<std::string> out;
  for (const state::Effect& effect : effects) {
    // std::visit calls the describe overload for whichever effect type the variant holds.
    out.push_back(std::visit([](const auto& e) { return describe(e); }, effect));
  }
  return out;
}

using Effects = std::vector<std::string>;

// A prepared state, one message, the effects it must yield and the change it must make.
struct Case {
  std::string name;
  std::function<void(AppState&)> setup;
  state::AppMsg msg;
  Effects effects;
  std::function<void(Snapshot&)> change;
};

inline void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Tags every failure inside this loop with the case's name.
    SCOPED_TRACE(c.name);
    AppState s;
    if (c.setup) c.setup(s);
    // The expected snapshot is taken before update runs, so a change only states the differences.
    // The effect lines are compared in order, and both checks run for every case.
    Snapshot expected = snapshot(s);
    if (c.change) c.change(expected);
    EXPECT_EQ(describe(update(s, c.msg)), c.effects);
    EXPECT_EQ(snapshot(s), expected);
  }
}

inline model::MenuItem item(std::string id, std::optional<std::string> widget = std::nullopt) {
  // The title is built before id is moved from on the next line; swapping the two lines would give
  // "Title " with an empty id.
  model::MenuItem m;
  m.title = "Title " + id;
  m.id = std::move(id);
  m.widget = std::move(widget);
  return m;
}

inline model::MenuItem with_command(model::MenuItem m, std::string command) {
  m.command = std::move(command);
  return m;
}

using testing::failed;
using testing::list;
using testing::value;

// A panel with some data in both panes and a viewer titled "old" as content.
inline void with_panel(AppState& s) {
  // Pane A holds text and pane B holds an error, so the cases can show which pane an answer
  // touches and whether earlier errors get cleared.
  s.view = View::Panel;
  s.pane_focus = true;
  s.panel = panes::new_panel();
  s.panel->a.set_text("a-text");
  s.panel->b.set_error("b-error");
  s.panel->content = widgets::JsonViewerWidget::from_text("old", "old text");
}

// A panel whose content is a nested panel with a text in its pane A.
inline void with_nested_panel(AppState& s) {
  with_panel(s);
  state::PanelState nested = panes::new_panel();
  nested.a.set_text("nested a");
  s.panel->content = widgets::PanelWidget::from_panel_state(std::move(nested));
}

}  // namespace dyx::app::test
