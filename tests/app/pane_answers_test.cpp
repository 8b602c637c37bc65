/*
 * Tests how update takes the answers that fill pane B: children lists, markdown, form schemas, and
 * the pane_serial check that drops answers from earlier requests. Each case gives a name, a setup,
 * the message, the effect lines expected and a change to the expected snapshot. A nullptr setup
 * means no panel. A nullptr change means the message must leave the state as it was.
 */
#include <gtest/gtest.h>

#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

// What an entry chosen inside the panel shows once its children list arrives.
TEST(PaneChildrenLoaded, Results) {
  // Builds a setup that opens a panel and gives pane B a title; the viewer shows a children list
  // under that title instead of "Pane B".
  const auto titled = [](std::string title) {
    return [title](AppState& s) {
      with_panel(s);
      s.pane_b_title = title;
    };
  };
  // The answer as shown, pretty printed with a two-space indent.
  const std::string kv = "{\n  \"k\": \"v\"\n}";
  run_cases({
      {"an answer without a list shows whole", with_panel, msgs::PaneChildrenLoaded{value(Json{{"k", "v"}})}, {},
       [&](Snapshot& s) {
         s.panel->b = {kv, std::nullopt};
         s.panel->content = "viewer Pane B: " + kv;
       }},
      {"the children list under the entry's title", titled("Kids"), msgs::PaneChildrenLoaded{list({Json(1)})}, {},
       [](Snapshot& s) {
         s.panel->b = {"[\n  1\n]", std::nullopt};
         s.panel->content = "viewer Kids: [\n  1\n]";
       }},
      {"a failed load shows in pane B and in the status line", with_panel,
       msgs::PaneChildrenLoaded{failed("Command failed: false\n")}, {"ShowToast Command failed: false 3 2"},
       [](Snapshot& s) {
         // The pane keeps the error with its trailing newline, while the toast line above shows it
         // without.
         s.panel->b = {std::nullopt, "Command failed: false\n"};
         s.panel->content = "viewer Pane B: ";
       }},
      {"no panel", nullptr, msgs::PaneChildrenLoaded{list({Json(1)})}, {}, nullptr},
  });
}

// New content in pane B: an error of an earlier load, shown over the old content, goes with it.
void replaced_by(Snapshot& s, std::string content) {
  // Clearing the old error together with the content keeps a failure from an earlier load from
  // showing over the new document.
  s.panel->b.error.reset();
  s.panel->content = std::move(content);
}

TEST(MarkdownLoaded, Results) {
  // Code in the document starts a highlight worker. An unreadable file still opens the markdown
  // view with no toast. A worker that never ran shows a viewer with the error and a toast.
  run_cases({
      {"a document without code", with_panel, msgs::MarkdownLoaded{"Guide", value(Json("# Doc")), 0, {}}, {},
       [](Snapshot& s) { replaced_by(s, "markdown Guide"); }},
      {"code is coloured by a worker", with_panel,
       msgs::MarkdownLoaded{"Guide", value(Json("```json\n{}\n```")), 0, {}}, {"StartWorker highlight"},
       [](Snapshot& s) { replaced_by(s, "markdown Guide"); }},
      {"an unreadable file", with_panel,
       msgs::MarkdownLoaded{"Guide", state::LoadError{state::LoadError::Kind::File, "gone", "/x/doc.md"}, 0, {}}, {},
       [](Snapshot& s) { replaced_by(s, "markdown Guide"); }},
      {"a load that never ran: its error, not a file's", with_panel,
       msgs::MarkdownLoaded{"Guide", state::LoadError{state::LoadError::Kind::Worker, "failed to spawn thread", {}}, 0,
                            {}},
       {"ShowToast failed to spawn thread 3 2"},
       [](Snapshot& s) {
         s.panel->b = {std::nullopt, "failed to spawn thread"};
         s.panel->content = "viewer Guide: ";
       }},
      {"no panel", nullptr, msgs::MarkdownLoaded{"Guide", value(Json("```\n1\n```")), 0, {}}, {}, nullptr},
  });
}

TEST(FormSchemaLoaded, TheFormIsBuiltWhenItsSchemaArrives) {
  const Json document = {{"type", "form"}, {"submit", {{"command", "app create"}}}};
  const Json schema = Json::parse(R"({"data": {"commands": [{"name": "create", "input_schema":
      {"type": "object", "properties": {"b": {"type": "string"}, "a": {"type": "boolean"}}}}]}})");
  // The schema's properties come out as fields a then b; a failed schema command still builds the
  // form, with no fields and no toast.
  run_cases({
      {"the schema's fields", with_panel, msgs::FormSchemaLoaded{document, value(schema)}, {},
       [](Snapshot& s) { replaced_by(s, "form Form: a b"); }},
      {"a failed schema command gives no fields", with_panel,
       msgs::FormSchemaLoaded{document, failed("Command failed")}, {},
       [](Snapshot& s) { replaced_by(s, "form Form:"); }},
      {"no panel", nullptr, msgs::FormSchemaLoaded{document, value(schema)}, {}, nullptr},
  });
}

// Every answer meant for a pane carries the serial of its request: once the user has replaced the panes, the
// answers still on their way are dropped, whatever they hold.
TEST(PaneAnswers, StaleAnswersAreDropped) {
  // Wraps a setup and sets the serial to 2, so every answer below carrying 1 belongs to an earlier
  // request.
  const auto renewed = [](void (*setup)(AppState&)) {
    return [setup](AppState& s) {
      setup(s);
      s.pane_serial = 2;
    };
  };
  const Json form = {{"type", "form"}};
  // Only the last case carries the current serial 2; its value lands in pane A, showing the check
  // passes it through.
  run_cases({
      {"pane command", renewed(with_panel), msgs::PaneCmdLoaded{true, value(Json(1)), 1, {}}, {}, nullptr},
      {"pane command error", renewed(with_panel), msgs::PaneCmdLoaded{false, failed("boom"), 1, {}}, {}, nullptr},
      {"pane document", renewed(with_panel),
       msgs::PaneCmdLoaded{true, value(Json{{"type", "json_viewer"}, {"cmd", "app x"}}), 1, {}}, {}, nullptr},
      {"sub-pane", renewed(with_nested_panel), msgs::SubPaneLoaded{true, value(Json(1)), 1, {}}, {}, nullptr},
      {"children", renewed(with_panel), msgs::PaneChildrenLoaded{list({Json(1)}), 1}, {}, nullptr},
      {"markdown", renewed(with_panel), msgs::MarkdownLoaded{"T", value(Json("x")), 1, {}}, {}, nullptr},
      {"form schema", renewed(with_panel), msgs::FormSchemaLoaded{form, value(Json::object()), 1}, {}, nullptr},
      {"the current serial is taken", renewed(with_panel), msgs::PaneCmdLoaded{false, value(Json(1)), 2, {}}, {},
       [](Snapshot& s) { s.panel->a = {"1", std::nullopt}; }},
  });
}

// The serial is renewed by the user's choices, so that their loads are told from the earlier ones.
TEST(PaneAnswers, ChoicesRenewTheSerialAndTheirLoadsTakeIt) {
  AppState s;
  with_panel(s);
  model::MenuItem lazy = with_command(item("l", "lazy_items"), "app kids");
  (void)update(s, msgs::ActivateMenuItem{lazy});
  const uint64_t first = s.pane_serial;
  (void)update(s, msgs::ActivateMenuItem{lazy});
  // Activating the same entry again still renews the serial, so even identical requests are told
  // apart.
  ASSERT_NE(s.pane_serial, first);
  EXPECT_TRUE(update(s, msgs::PaneChildrenLoaded{list({Json("old")}), first}).empty());
  // The earlier request's answer is dropped and pane B stays loading until the answer with the
  // current serial arrives.
  EXPECT_EQ(testing::describe(s.panel->content.get()), "loading Pane B") << "the earlier choice's answer is dropped";
  (void)update(s, msgs::PaneChildrenLoaded{list({Json("new")}), s.pane_serial});
  EXPECT_EQ(testing::describe(s.panel->content.get()), "viewer Pane B: [\n  \"new\"\n]");
}

}  // namespace
}  // namespace dyx::app::test
