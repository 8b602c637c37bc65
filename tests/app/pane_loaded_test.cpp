/*
 * Tests how update handles PaneCmdLoaded and SubPaneLoaded. Most cases go through run_cases: each
 * prepares an AppState, sends one message, and lists the effect strings and the snapshot fields it
 * expects to change. In each message, the first field picks pane B when true and pane A when
 * false, and the second is a load result built with list, value or failed. Two tests instead call
 * update directly on one state to follow a sequence: a loading placeholder meeting a failed load,
 * and a chain of self-loading answers cut off after eight loads.
 */
#include <gtest/gtest.h>

#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

TEST(PaneCmdLoaded, Results) {
  // The pretty-printed form of the list [1, {"a": true}] with two-space indentation; both pane B's
  // text and the viewer content expect exactly this.
  const std::string array_text = "[\n  1,\n  {\n    \"a\": true\n  }\n]";
  run_cases({
      {"list in pane B becomes the content, titled Pane B", with_panel,
       msgs::PaneCmdLoaded{true, list({Json(1), Json{{"a", true}}}), 0, {}}, {},
       [&](Snapshot& s) {
         // A list answer for pane B sets pane B's text and clears the "b-error" left by
         // with_panel. It also replaces the "old" viewer with a viewer described as "viewer
         // <title>: <text>".
         s.panel->b = {array_text, std::nullopt};
         s.panel->content = "viewer Pane B: " + array_text;
       }},
      {"value in pane B under the entry's title",
       [](AppState& s) {
         with_panel(s);
         // Setting pane_b_title makes the new viewer use "Details" instead of the default "Pane
         // B".
         s.pane_b_title = "Details";
       },
       msgs::PaneCmdLoaded{true, value(Json(7)), 0, {}}, {},
       [](Snapshot& s) {
         s.panel->b = {"7", std::nullopt};
         s.panel->content = "viewer Details: 7";
       }},
      {"value in pane A keeps the content",
       [](AppState& s) {
         with_panel(s);
         // Pane A starts with an error, so this case shows that a value answer clears it while the
         // "old" viewer content stays.
         s.panel->a.set_error("a-error");
       },
       msgs::PaneCmdLoaded{false, value(Json("x")), 0, {}}, {},
       [](Snapshot& s) { s.panel->a = {"\"x\"", std::nullopt}; }},
      {"error in pane B keeps the content and tells the status line", with_panel,
       msgs::PaneCmdLoaded{true, failed("boom\nmore"), 0, {}}, {"ShowToast boom 3 2"},
       [](Snapshot& s) { s.panel->b = {std::nullopt, "boom\nmore"}; }},
      {"error in pane B waiting for it: an empty viewer instead of \"Loading…\"",
       [](AppState& s) {
         // Content already waits behind a loading widget. The failure must turn it into a viewer
         // with empty text, which is described as "viewer Pane B: " with nothing after the colon.
         with_panel(s);
         s.panel->content = widgets::LoadingWidget::titled("Pane B");
         s.panel->content_waits = true;
       },
       msgs::PaneCmdLoaded{true, failed("boom"), 0, {}}, {"ShowToast boom 3 2"},
       [](Snapshot& s) {
         s.panel->b = {std::nullopt, "boom"};
         s.panel->content = "viewer Pane B: ";
       }},
      {"error in pane A", with_panel, msgs::PaneCmdLoaded{false, failed("boom"), 0, {}}, {"ShowToast boom 3 2"},
       [](Snapshot& s) { s.panel->a = {std::nullopt, "boom"}; }},
      {"no panel: value discarded", nullptr, msgs::PaneCmdLoaded{true, value(Json(1)), 0, {}}, {}, nullptr},
      {"no panel: error discarded", nullptr, msgs::PaneCmdLoaded{false, failed("boom"), 0, {}}, {}, nullptr},
  });
}

// The placeholder that a load put in pane B stops saying "Loading…" when the load fails; content that was
// placed once its load answered stays under the error.
TEST(PaneCmdLoaded, AFailedLoadReplacesOnlyItsPlaceholder) {
  // Each answer below carries the serial that the activation left in s.pane_serial.
  AppState s;
  with_panel(s);
  model::MenuItem entry = with_command(item("c"), "app c");
  entry.pane_b_title = "Details";
  (void)update(s, msgs::ActivateMenuItem{entry});
  // Activating an entry that has a command first puts a loading widget under the entry's
  // pane_b_title.
  ASSERT_EQ(testing::describe(s.pane_widget()), "loading Details");
  (void)update(s, msgs::PaneCmdLoaded{true, failed("boom"), s.pane_serial, {}});
  // The failure swaps the placeholder for an empty viewer rather than leaving "loading".
  EXPECT_EQ(testing::describe(s.pane_widget()), "viewer Details: ");
  (void)update(s, msgs::PaneCmdLoaded{true, value(Json(7)), s.pane_serial, {}});
  (void)update(s, msgs::PaneCmdLoaded{true, failed("again"), s.pane_serial, {}});
  // The later failure only records its error in pane B; the viewer filled by the value answer
  // stays as it was.
  EXPECT_EQ(testing::describe(s.pane_widget()), "viewer Details: 7");
  EXPECT_EQ(s.panel->b.error, "again");
}

TEST(PaneCmdLoaded, WidgetSpecsAndDocuments) {
  const std::string yaml = "pane.yaml";
  // A Panel document whose pane A comes from a command and pane B from a yaml file. The case below
  // expects one sub-pane load effect for each.
  const Json panel_doc = {{"type", "Panel"},
                          {"layout", "vertical"},
                          {"size", "1:3"},
                          {"a", {{"cmd", "echo '{\"x\": 1}'"}}},
                          {"b", {{"yaml", yaml}}}};
  // A menu document with one entry, which is why the expected content reads "Menu (1)".
  const Json menu_doc = {{"menu", {{{"id", "m"}, {"title", "M"}}}}};
  // New content in pane B: the error of an earlier load, shown over the old content, goes with it.
  const auto replaced = [](std::string content) {
    // Only the error and the content change; pane B's text is expected to stay untouched.
    return [content](Snapshot& s) {
      s.panel->b.error.reset();
      s.panel->content = content;
    };
  };
  // A nullptr change means the snapshot must stay exactly as the setup left it.
  run_cases({
      {"nested panel keeps its place against pane B answers", with_nested_panel,
       msgs::PaneCmdLoaded{true, value(Json{{"type", "markdown"}, {"text", "x"}}), 0, {}}, {}, nullptr},
      {"nested panel: pane A answers still land", with_nested_panel,
       msgs::PaneCmdLoaded{false, value(Json(2)), 0, {}}, {},
       [](Snapshot& s) { s.panel->a = {"2", std::nullopt}; }},
      {"a load spec becomes its effect and nothing else", with_panel,
       msgs::PaneCmdLoaded{true, value(Json{{"type", "json-viewer"}, {"cmd", "app x"}}), 0, {}},
       {"LoadPaneCmd B app x"}, nullptr},
      {"a widget spec becomes the content", with_panel,
       msgs::PaneCmdLoaded{true, value(Json{{"type", "markdown"}, {"text", "x"}}), 0, {}}, {},
       replaced("markdown Pane B — Markdown")},
      {"a widget spec for pane A is dropped", with_panel,
       msgs::PaneCmdLoaded{false, value(Json{{"type", "markdown"}, {"text", "x"}}), 0, {}}, {}, nullptr},
      {"a menu document", with_panel, msgs::PaneCmdLoaded{true, value(menu_doc), 0, {}}, {},
       replaced("menu Pane B — Menu (1)")},
      {"a menu document for pane A changes nothing", with_panel, msgs::PaneCmdLoaded{false, value(menu_doc), 0, {}}, {},
       nullptr},
      {"a panel document loads its panes and takes the focus",
       [](AppState& s) {
         with_panel(s);
         // Focus starts off so that the panel document case can show it being taken.
         s.pane_focus = false;
       },
       msgs::PaneCmdLoaded{true, value(panel_doc), 0, {}},
       {"LoadPaneCmd sub A echo '{\"x\": 1}'", "LoadPaneYaml sub B pane.yaml"},
       [&](Snapshot& s) {
         s.pane_focus = true;
         // Both sub-panes of the new panel are described as "loading" until their load effects
         // answer.
         replaced("panel A: loading | B: loading")(s);
       }},
      {"a form document becomes the form", with_panel,
       msgs::PaneCmdLoaded{true, value(Json{{"type", "form"}}), 0, {}}, {}, replaced("form Form:")},
  });
}

// SubPaneLoaded changes only a nested panel's content, described as "panel A: … | B: …". There,
// "-" marks an empty sub-pane and "error <text>" marks a failed one, and no toast effect is
// expected even for an error. For plain content or no panel, nothing changes.
TEST(SubPaneLoaded, OnlyANestedPanelTakesIt) {
  run_cases({
      {"value", with_nested_panel, msgs::SubPaneLoaded{true, value(Json{{"a", 1}}), 0, {}}, {},
       [](Snapshot& s) { s.panel->content = "panel A: nested a | B: {\n  \"a\": 1\n}"; }},
      {"list", with_nested_panel, msgs::SubPaneLoaded{false, list({Json(1)}), 0, {}}, {},
       [](Snapshot& s) { s.panel->content = "panel A: [\n  1\n] | B: -"; }},
      {"error", with_nested_panel, msgs::SubPaneLoaded{false, failed("bad file"), 0, {}}, {},
       [](Snapshot& s) { s.panel->content = "panel A: error bad file | B: -"; }},
      {"other content", with_panel, msgs::SubPaneLoaded{true, value(Json(1)), 0, {}}, {}, nullptr},
      {"no panel", nullptr, msgs::SubPaneLoaded{true, value(Json(1)), 0, {}}, {}, nullptr},
  });
}

// An answer naming a load that answers the same again would reload without end; the chain stops with an error
// in the pane, and the user's next choice starts a new one.
TEST(PaneCmdLoaded, AnswersThatLoadThemselvesStop) {
  // Each answer is a load spec for pane B whose command gives the same spec back. The first eight
  // answers each yield exactly one effect, that load.
  AppState state;
  with_panel(state);
  const Json self_loading = {{"type", "json_viewer"}, {"cmd", "app same"}};
  for (int load = 1; load <= 8; ++load) {
    EXPECT_EQ(update(state, msgs::PaneCmdLoaded{true, value(self_loading), 0, {}}).size(), 1u) << "load " << load;
  }
  // The ninth answer yields no effect and leaves the limit message as pane B's error.
  EXPECT_TRUE(update(state, msgs::PaneCmdLoaded{true, value(self_loading), 0, {}}).empty());
  EXPECT_EQ(state.panel->b.error, "Pane answers asked for more than 8 loads in a row");

  // Refreshing a panel entry counts as the user's new choice and resets the chain, so the next
  // self-loading answer yields its load again.
  model::MenuItem panel_entry;
  panel_entry.widget = "panel";
  update(state, msgs::RefreshMenuItem{panel_entry});
  EXPECT_EQ(update(state, msgs::PaneCmdLoaded{true, value(self_loading), 0, {}}).size(), 1u);
}

}  // namespace
}  // namespace dyx::app::test
