#include <gtest/gtest.h>

#include "forms/form_snapshot.hpp"
#include "support/widget_screen.hpp"
#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

namespace fx = state::effects;
using Kind = state::ShownDocument::Kind;

const std::string kFile = "panes/b.yaml";

// The panel entry whose pane B is read from `file`, opened, and the file's value answered.
AppState opened(const Json& document, const std::string& file = kFile) {
  AppState s;
  // Reload must be on, or a tick watches no document at all.
  s.config_reload = true;
  model::MenuItem entry = item("p", "panel");
  entry.pane_b_yaml = file;
  (void)update(s, msgs::ActivateMenuItem{entry});
  (void)update(s, msgs::PaneCmdLoaded{true, value(document), s.pane_serial, file});
  return s;
}

// Builds the reread for one file; most documents here are pane documents, hence the default kind.
state::Effects reread(AppState& s, const std::string& file, state::LoadResult result, Kind kind = Kind::Pane) {
  return update(s, msgs::DocumentReread{{kind, file}, std::move(result)});
}

std::string content(const AppState& s) { return testing::describe(s.panel->content.get()); }

// The paths a tick looks at, besides the configuration.
std::vector<std::string> looked_at(AppState& s) {
  // Runs one real tick and keeps only the LookAtDocument paths, dropping LookAtConfig and any
  // other effect the tick yields.
  std::vector<std::string> paths;
  for (const state::Effect& effect : update(s, msgs::Tick{})) {
    if (const auto* look = std::get_if<fx::LookAtDocument>(&effect)) paths.push_back(look->document.path);
  }
  return paths;
}

const Json kMenu1 = Json::parse(R"({"menu": [{"id": "a", "title": "A"}]})");
const Json kMenu2 = Json::parse(R"({"menu": [{"id": "a", "title": "A"}, {"id": "b", "title": "B"}]})");
const Json kForm1 = Json::parse(R"({"type": "form", "title": "F", "command": "app f", "fields": [{"name": "x"}]})");
const Json kForm2 =
    Json::parse(R"({"type": "form", "title": "F", "command": "app f", "fields": [{"name": "x"}, {"name": "y"}]})");

TEST(DocumentReread, ChangedDocumentRebuildsPaneBAsOpeningDid) {
  struct Case {
    std::string name;
    Json before, after;
    std::string content;
  };
  const std::vector<Case> cases = {
      {"a plain value", Json{{"v", 1}}, Json{{"v", 2}}, "viewer Pane B: {\n  \"v\": 2\n}"},
      {"a menu document", kMenu1, kMenu2, "menu Pane B — Menu (2)"},
      {"a form without changes", kForm1, kForm2, "form F: x y"},
      {"a menu becoming a form", kMenu1, kForm1, "form F: x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState s = opened(c.before);
    // The serial before the reread, kept to show that a reread does not invalidate answers still
    // coming for pane A.
    const uint64_t serial = s.pane_serial;
    EXPECT_EQ(describe(reread(s, kFile, value(c.after))), (Effects{"ShowToast Reloaded panes/b.yaml 3 1"}));
    EXPECT_EQ(content(s), c.content);
    EXPECT_EQ(s.pane_serial, serial) << "what runs for the other pane goes on";
    // The rebuilt pane still counts as read from kFile, so the next tick looks at it again.
    EXPECT_EQ(looked_at(s), (std::vector<std::string>{kFile})) << "and it is still watched";
  }
}

TEST(DocumentReread, WhatTheUserWouldLoseOrCannotUseStays) {
  AppState changed = opened(kForm1);
  // widget_as gives null unless pane B holds a FormWidget, hence the assertion before the form is
  // touched.
  auto* form = state::widget_as<forms::FormWidget>(changed.pane_widget());
  ASSERT_TRUE(form);
  *form->form().fields[0].text() = "typed";
  forms::compute_dirty(form->form());
  // A form with unsaved changes is not rebuilt: it keeps its single field x and only a toast tells
  // of the change.
  EXPECT_EQ(describe(reread(changed, kFile, value(kForm2))),
            (Effects{"ShowToast panes/b.yaml changed: the form keeps your changes 3 1"}));
  EXPECT_EQ(content(changed), "form F: x");
  // A reread is not the user's choice, so the form is kept without asking instead of being held
  // for a question.
  EXPECT_FALSE(changed.held_choice) << "no question: nothing was chosen";

  AppState broken = opened(kMenu1);
  const std::string error = "panes/b.yaml:3:4: end of map not found";
  EXPECT_EQ(describe(reread(broken, kFile, failed(error))), (Effects{"ShowToast " + error + " 10 2"}));
  EXPECT_EQ(content(broken), "menu Pane B — Menu (1)");
  // A failed read only toasts; the pane's error stays empty and its old menu is still shown.
  EXPECT_FALSE(broken.panel->b.error) << "the pane keeps what it showed";
}

TEST(DocumentReread, OnlyTheDocumentsOfThePanelOnScreenAreWatched) {
  AppState s = opened(kMenu1);
  EXPECT_EQ(looked_at(s), (std::vector<std::string>{kFile}));

  // Leaving the panel for the menu takes its files out of the watch, and a late reread for them is
  // ignored.
  s.view = View::Menu;
  EXPECT_TRUE(looked_at(s).empty()) << "the panel left with Esc";
  EXPECT_TRUE(reread(s, kFile, value(kMenu2)).empty());
  EXPECT_EQ(content(s), "menu Pane B — Menu (1)");

  s.view = View::Panel;
  s.config_reload = false;
  EXPECT_TRUE(looked_at(s).empty()) << "reload turned off";
  s.config_reload = true;

  // An entry of the pane's menu replaces what pane B shows: its command's answer comes from no file.
  (void)update(s, msgs::ActivateMenuItem{with_command(item("c"), "app c")});
  EXPECT_TRUE(looked_at(s).empty());
  (void)update(s, msgs::PaneCmdLoaded{true, value(Json(1)), s.pane_serial, {}});
  EXPECT_TRUE(looked_at(s).empty());
  EXPECT_TRUE(reread(s, kFile, value(kMenu2)).empty());
}

// A document naming the next: both are watched, and a change of the first names the next again.
TEST(DocumentReread, ChainOfDocumentsIsReadFromTheOneThatChanged) {
  // A menu document whose spec names menu.yaml; the next answer comes from that file, so both
  // files end up watched.
  AppState s = opened(Json{{"type", "menu"}, {"spec", "menu.yaml"}});
  (void)update(s, msgs::PaneCmdLoaded{true, value(kMenu1), s.pane_serial, "menu.yaml"});
  EXPECT_EQ(looked_at(s), (std::vector<std::string>{kFile, "menu.yaml"}));

  EXPECT_EQ(describe(reread(s, "menu.yaml", value(kMenu2))), (Effects{"ShowToast Reloaded menu.yaml 3 1"}));
  EXPECT_EQ(content(s), "menu Pane B — Menu (2)");

  // Rereading the first file with a different spec starts a new load for other.yaml, and pane B
  // shows loading until it answers.
  EXPECT_EQ(describe(reread(s, kFile, value(Json{{"type", "menu"}, {"spec", "other.yaml"}}))),
            (Effects{"LoadPaneYaml B other.yaml", "ShowToast Reloaded panes/b.yaml 3 1"}));
  EXPECT_EQ(content(s), "loading Pane B");
  EXPECT_EQ(looked_at(s), (std::vector<std::string>{kFile})) << "menu.yaml is no longer shown";
  (void)update(s, msgs::PaneCmdLoaded{true, value(kMenu2), s.pane_serial, "other.yaml"});
  EXPECT_EQ(looked_at(s), (std::vector<std::string>{kFile, "other.yaml"}));
}

TEST(DocumentReread, SubPaneTakesItsFileAgain) {
  // Panel document: sub-pane A runs a command, sub-pane B reads s.yaml, so only s.yaml joins the
  // watch.
  AppState s = opened(Json::parse(R"({"type": "panel", "a": {"cmd": "app a"}, "b": {"yaml": "s.yaml"}})"));
  (void)update(s, msgs::SubPaneLoaded{false, value(Json("from a")), s.pane_serial, {}});
  (void)update(s, msgs::SubPaneLoaded{true, value(Json{{"x", 1}}), s.pane_serial, "s.yaml"});
  EXPECT_EQ(looked_at(s), (std::vector<std::string>{kFile, "s.yaml"}));

  // Only sub-pane B is rebuilt; sub-pane A keeps the command answer it already had.
  EXPECT_EQ(describe(reread(s, "s.yaml", value(Json{{"x", 2}}))), (Effects{"ShowToast Reloaded s.yaml 3 1"}));
  EXPECT_EQ(content(s), "panel A: \"from a\" | B: {\n  \"x\": 2\n}");

  // The panel document changed: its sub-panes load again, from what it names now.
  EXPECT_EQ(describe(reread(s, kFile, value(Json::parse(R"({"type": "panel", "b": {"cmd": "app b"}})")))),
            (Effects{"LoadPaneCmd sub B app b", "ShowToast Reloaded panes/b.yaml 3 1"}));
  // The new panel document names no source for A, so A shows "-", and B waits for its new command
  // while no sub-pane file is watched.
  EXPECT_EQ(content(s), "panel A: - | B: loading");
  EXPECT_EQ(looked_at(s), (std::vector<std::string>{kFile}));
}

TEST(DocumentReread, MarkdownStaysWhereTheReaderWas) {
  AppState s;
  s.config_reload = true;
  model::MenuItem entry = item("m", "markdown");
  entry.path = "guide.md";
  (void)update(s, msgs::ActivateMenuItem{entry});
  (void)update(s, msgs::MarkdownLoaded{"Guide", value(Json(testing::numbered_lines(100))), s.pane_serial, "guide.md"});
  // The widget must be drawn once so it knows its height before PageDown can move the offset.
  testing::WidgetScreen screen(40, 12);
  (void)screen.draw(*s.pane_widget());
  (void)s.pane_widget()->on_key({tui::KeyCode::of(tui::KeyCode::Kind::PageDown), {}});
  const size_t place = s.pane_widget()->text_view()->scroll.offset;
  ASSERT_GT(place, 0u);
  EXPECT_EQ(looked_at(s), (std::vector<std::string>{"guide.md"}));

  // The new text gains a heading line, yet after redrawing the offset stays at the same value as
  // before.
  EXPECT_EQ(describe(reread(s, "guide.md", value(Json("# New\n" + testing::numbered_lines(100))), Kind::Markdown)),
            (Effects{"ShowToast Reloaded guide.md 3 1"}));
  EXPECT_EQ(content(s), "markdown Guide");
  (void)screen.draw(*s.pane_widget());
  EXPECT_EQ(s.pane_widget()->text_view()->scroll.offset, place);
}

TEST(DocumentReread, LogoTakesItsNewLines) {
  AppState s;
  s.config.logo = "logo.txt";
  s.config_reload = true;
  // The banner is drawn in every view, so the logo file is watched even with no panel open.
  EXPECT_EQ(looked_at(s), (std::vector<std::string>{"logo.txt"})) << "the banner is always on screen";
  (void)reread(s, "logo.txt", value(Json{"one", "two"}), Kind::Logo);
  EXPECT_EQ(s.logo_lines, (std::vector<std::string>{"one", "two"}));
  // Two logo lines give a banner height of 3.
  EXPECT_EQ(s.banner_height, 3);
  EXPECT_EQ(describe(reread(s, "logo.txt", failed("reading \"logo.txt\": gone"), Kind::Logo)),
            (Effects{"ShowToast reading \"logo.txt\": gone 10 2"}));
  // A failed read of the logo keeps the lines it had and only shows the error as a toast.
  EXPECT_EQ(s.logo_lines, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace dyx::app::test
