/*
 * Tests apply_pane_document, which takes a JSON document aimed at pane A or B. It returns effects
 * when it recognises the document's kind, and nothing when it does not. The tables cover: kind
 * matching (type in any case, menu lists, panel, form, watchdog); that pane A documents never
 * replace the visible content while their commands still go out; and how a panel document's
 * sub-pane prefers a command to a file. with_panel gives each case a panel whose content describes
 * as "viewer old: old text", which every unhandled case expects to remain.
 */
#include "app/apply_pane_document.hpp"

#include <gtest/gtest.h>

#include "support/widget_cast.hpp"
#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

// The effects of the document, or "not a document".
std::vector<std::string> applied(bool pane_b, const Json& document, AppState& s) {
  // A null result becomes the marker "not a document", so an unhandled document and an empty
  // effect list compare differently.
  auto effects = apply_pane_document(pane_b, document, s);
  return effects ? describe(*effects) : std::vector<std::string>{"not a document"};
}

TEST(PaneDocuments, KindsRecognised) {
  struct Case {
    const char* name;
    Json document;
    bool pane_b;
    bool with_panel;
    bool handled;
    std::string content;
  };
  const Json menu = {{"menu", Json::array()}};
  // A widget document needs a panel to be recognised, while a menu document is handled even
  // without one. A menu document also needs its "menu" list.
  const Case cases[] = {
      {"widget document", {{"type", "json_viewer"}, {"title", "T"}}, true, true, true, "viewer T: "},
      {"widget document without a panel is not one", {{"type", "json_viewer"}}, true, false, false, ""},
      {"widget document for pane A", {{"type", "json_viewer"}}, false, true, true, "viewer old: old text"},
      {"menu document", menu, true, true, true, "menu Pane B — Menu (0)"},
      {"menu document without a panel", menu, true, false, true, ""},
      {"menu without its list", {{"header", "h"}}, true, true, false, "viewer old: old text"},
      {"panel document in capitals", {{"type", "PANEL"}}, true, true, true, "panel A: - | B: -"},
      {"panel document for pane A", {{"type", "panel"}}, false, true, true, "viewer old: old text"},
      {"not a kind", {{"type", "panels"}}, true, true, false, "viewer old: old text"},
      {"a scalar", Json(3), true, true, false, "viewer old: old text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState s;
    if (c.with_panel) with_panel(s);
    EXPECT_EQ(apply_pane_document(c.pane_b, c.document, s).has_value(), c.handled);
    // Without a panel the content compares as an empty string.
    EXPECT_EQ(s.panel ? testing::describe(s.panel->content.get()) : "", c.content);
  }
}

TEST(PaneDocuments, FormDocuments) {
  struct Case {
    const char* name;
    Json document;
    bool pane_b;
    std::vector<std::string> effects;
    std::string content;
    std::string pane_b_shows;
  };
  const Json fields = Json::array({{{"name", "b"}}, {{"name", "a"}, {"type", "checkbox"}}});
  // Field b is listed first; the override giving a order 1 moves it ahead. A schema is requested
  // as the command's first word followed by "schema", so a program that does not exist is only
  // requested here, never run. A one-word command needs no schema, while pane A, even with fields
  // given, still issues its schema command as RunCommand.
  const Case cases[] = {
      // The error of an earlier load of pane B goes with the content it was shown over.
      {"field list, in capitals", {{"type", "Form"}, {"title", "New"}, {"fields", fields}}, true, {}, "form New: b a",
       "-"},
      {"overrides reorder", {{"type", "form"}, {"fields", fields}, {"overrides", {{"a", {{"order", 1}}}}}}, true, {},
       "form Form: a b", "-"},
      {"document error stays in the pane", {{"type", "form"}, {"fields", "x"}}, true, {}, "viewer old: old text",
       "error fields must be an array"},
      {"pane A builds nothing", {{"type", "form"}, {"fields", fields}}, false, {}, "viewer old: old text",
       "error b-error"},
      {"fields from a schema wait for its command", {{"type", "form"}, {"command", "no-such-program-dyx x"}}, true,
       {"LoadFormSchema no-such-program-dyx schema"}, "loading Pane B", "-"},
      {"pane A still runs the schema command", {{"type", "form"}, {"command", "app x"}, {"fields", Json::array()}},
       false, {"RunCommand app schema"}, "viewer old: old text", "error b-error"},
      {"a submit command of one word needs no schema", {{"type", "form"}, {"command", "app"}}, true, {},
       "form Form:", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState s;
    with_panel(s);
    EXPECT_EQ(applied(c.pane_b, c.document, s), c.effects);
    EXPECT_EQ(testing::describe(s.panel->content.get()), c.content);
    EXPECT_EQ(testing::describe(s.panel->b), c.pane_b_shows);
  }
}

// Each sub-pane loads its command, else its file; the answers arrive later (see SubPaneLoaded).
TEST(PaneDocuments, SubPanesOfAPanelDocument) {
  struct Case {
    const char* name;
    Json spec;
    std::vector<std::string> effects;
    std::string shown;
  };
  // A command is preferred to a file, a command of the wrong type counts as absent, and a key
  // other than cmd or yaml loads nothing.
  const Case cases[] = {
      {"command first", {{"cmd", "echo 5"}, {"yaml", "good.yaml"}}, {"LoadPaneCmd sub B echo 5"}, "loading"},
      {"file", {{"yaml", "config/nav.yaml"}}, {"LoadPaneYaml sub B config/nav.yaml"}, "loading"},
      {"neither key", {{"path", "good.yaml"}}, {}, "-"},
      {"a command of wrong type falls to the file", {{"cmd", 1}, {"yaml", "good.yaml"}},
       {"LoadPaneYaml sub B good.yaml"}, "loading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState s;
    with_panel(s);
    EXPECT_EQ(applied(true, Json{{"type", "panel"}, {"b", c.spec}}, s), c.effects);
    const auto* panel = state::widget_as<widgets::PanelWidget>(s.pane_widget());
    ASSERT_NE(panel, nullptr);
    // Each spec is given only as b, so pane A always stays "-".
    EXPECT_EQ(testing::describe(panel->b()), c.shown);
    EXPECT_EQ(testing::describe(panel->a()), "-");
  }
}

TEST(PaneDocuments, DiscardedDocumentsStillRunTheirCommands) {
  AppState s;
  with_panel(s);
  // For pane A, b's file is never requested, while a's command still goes out as a bare
  // RunCommand.
  const Json document = {{"type", "panel"}, {"a", {{"cmd", "touch ran"}}}, {"b", {{"yaml", "x.yaml"}}}};
  EXPECT_EQ(applied(false, document, s), std::vector<std::string>{"RunCommand touch ran"});
  EXPECT_EQ(testing::describe(s.panel->content.get()), "viewer old: old text");
  // A watchdog document for pane A still starts its supervision without changing what is shown.
  EXPECT_EQ(applied(false, Json{{"type", "watchdog"}, {"commands", {"true"}}}, s),
            std::vector<std::string>{"Supervise"});
  EXPECT_EQ(testing::describe(s.panel->content.get()), "viewer old: old text");
}

}  // namespace
}  // namespace dyx::app::test
