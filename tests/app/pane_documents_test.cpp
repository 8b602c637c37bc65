/*
 * Tests apply_pane_loaded_yaml, which turns a YAML document loaded for a pane into content and
 * returns whether it recognised the document. Widget, panel and form documents are known by
 * "type", whatever its case, and menu documents by their "menu" list. Only a document for pane B
 * replaces pane B's content. A panel document starts its sub-panes from "cmd" or "yaml" during the
 * call, running commands even when nothing is shown.
 */
#include "app/pane_documents.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.hpp"
#include "support/widget_cast.hpp"
#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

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
  // A widget document counts only with a panel present, while a menu document is taken either way.
  // Documents for pane A count as handled but leave the old viewer. A "type" that only resembles a
  // kind, or a scalar, is not recognised.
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
    EXPECT_EQ(apply_pane_loaded_yaml(c.pane_b, c.document, s), c.handled);
    // The old content "viewer old: old text" comes from the panel setup; without a panel there is
    // nothing to describe.
    EXPECT_EQ(s.panel ? describe_content(s.panel->content) : "", c.content);
  }
}

TEST(PaneDocuments, FormDocuments) {
  struct Case {
    const char* name;
    Json document;
    bool pane_b;
    std::string content;
    std::string pane_b_shows;
  };
  const Json fields = Json::array({{{"name", "b"}}, {{"name", "a"}, {"type", "checkbox"}}});
  // Every form document counts as handled, even a broken one. A broken one keeps the old content
  // and puts its error in pane B. Overrides can reorder fields, here putting a before b. A failing
  // schema command still yields a form without fields.
  const Case cases[] = {
      {"field list, in capitals", {{"type", "Form"}, {"title", "New"}, {"fields", fields}}, true, "form New: b a", "error b-error"},
      {"overrides reorder", {{"type", "form"}, {"fields", fields}, {"overrides", {{"a", {{"order", 1}}}}}}, true,
       "form Form: a b", "error b-error"},
      {"document error stays in the pane", {{"type", "form"}, {"fields", "x"}}, true, "viewer old: old text",
       "error fields must be an array"},
      {"pane A builds nothing", {{"type", "form"}, {"fields", fields}}, false, "viewer old: old text", "error b-error"},
      {"schema from a failing command gives no fields", {{"type", "form"}, {"command", "no-such-program-dyx x"}},
       true, "form Form:", "error b-error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState s;
    with_panel(s);
    // Form documents are handled even when their content is wrong, so the caller never falls back
    // to showing them as plain values.
    EXPECT_TRUE(apply_pane_loaded_yaml(c.pane_b, c.document, s));
    EXPECT_EQ(describe_content(s.panel->content), c.content);
    EXPECT_EQ(describe_pane(s.panel->b), c.pane_b_shows);
  }
}

TEST(PaneDocuments, SubPanesOfAPanelDocument) {
  testing::TempDir dir;
  const std::string good = dir.write("good.yaml", "- 1\n");
  const std::string bad = dir.write("bad.yaml", "a: [\n");
  struct Case {
    const char* name;
    Json spec;
    std::string shown;
  };
  // A command wins over a file when both are given, and a command that is not a string falls back
  // to the file. Read or parse errors are shown in the sub-pane, and a spec with neither key shows
  // "-".
  const Case cases[] = {
      {"command answer", {{"cmd", "echo 5"}, {"yaml", good}}, "5"},
      {"failed command", {{"cmd", "sh -c 'echo oops >&2; exit 1'"}}, "error Command failed: sh -c 'echo oops >&2; exit 1'\noops\n"},
      {"file", {{"yaml", good}}, "[\n  1\n]"},
      {"missing file", {{"yaml", dir.str() + "/none.yaml"}}, "error reading \"" + dir.str() + "/none.yaml\": No such file or directory"},
      {"unparsable file", {{"yaml", bad}}, "error " + bad + ":2:1: end of sequence flow not found"},
      {"relative file from the source tree", {{"yaml", "config/nav.yaml"}}, "source"},
      {"neither key", {{"path", good}}, "-"},
      {"a command of wrong type falls to the file", {{"cmd", 1}, {"yaml", good}}, "[\n  1\n]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState s;
    with_panel(s);
    ASSERT_TRUE(apply_pane_loaded_yaml(true, Json{{"type", "panel"}, {"b", c.spec}}, s));
    const auto* panel = state::widget_as<widgets::PanelWidget>(s.pane_widget());
    ASSERT_NE(panel, nullptr);
    // The relative path's content is not fixed by this test, so only the presence of some text is
    // checked.
    if (c.shown == "source") {
      EXPECT_TRUE(panel->b().text.has_value());
    } else {
      EXPECT_EQ(describe_pane(panel->b()), c.shown);
    }
    // The document gives no spec for sub-pane A, so it stays empty in every case.
    EXPECT_EQ(describe_pane(panel->a()), "-");
  }
}

TEST(PaneDocuments, DiscardedDocumentsStillRunTheirCommands) {
  testing::TempDir dir;
  const std::string marker = dir.str() + "/ran";
  AppState s;
  with_panel(s);
  // The panel document is meant for pane A, so it is handled but not shown; its sub-pane command
  // still runs.
  EXPECT_TRUE(apply_pane_loaded_yaml(false, Json{{"type", "panel"}, {"a", {{"cmd", "touch " + marker}}}}, s));
  // The marker already exists once the call returns, so the command ran before
  // apply_pane_loaded_yaml finished.
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_EQ(describe_content(s.panel->content), "viewer old: old text");
}

}  // namespace
}  // namespace dyx::app::test
