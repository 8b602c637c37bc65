#include <gtest/gtest.h>

#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

TEST(PaneCmdLoaded, Results) {
  const std::string array_text = "[\n  1,\n  {\n    \"a\": true\n  }\n]";
  run_cases({
      {"list in pane B becomes the content, titled Pane B", with_panel,
       msgs::PaneCmdLoaded{true, list({Json(1), Json{{"a", true}}})}, {},
       [&](Snapshot& s) {
         s.panel->b = {array_text, std::nullopt};
         s.panel->content = "viewer Pane B: " + array_text;
       }},
      {"value in pane B under the entry's title",
       [](AppState& s) {
         with_panel(s);
         s.pane_b_title = "Details";
       },
       msgs::PaneCmdLoaded{true, value(Json(7))}, {},
       [](Snapshot& s) {
         s.panel->b = {"7", std::nullopt};
         s.panel->content = "viewer Details: 7";
       }},
      {"value in pane A keeps the content",
       [](AppState& s) {
         with_panel(s);
         s.panel->a.set_error("a-error");
       },
       msgs::PaneCmdLoaded{false, value(Json("x"))}, {}, [](Snapshot& s) { s.panel->a = {"\"x\"", std::nullopt}; }},
      {"error in pane B keeps the content", with_panel, msgs::PaneCmdLoaded{true, std::string("boom")}, {},
       [](Snapshot& s) { s.panel->b = {std::nullopt, "boom"}; }},
      {"error in pane A", with_panel, msgs::PaneCmdLoaded{false, std::string("boom")}, {},
       [](Snapshot& s) { s.panel->a = {std::nullopt, "boom"}; }},
      {"no panel: value discarded", nullptr, msgs::PaneCmdLoaded{true, value(Json(1))}, {}, nullptr},
      {"no panel: error discarded", nullptr, msgs::PaneCmdLoaded{false, std::string("boom")}, {}, nullptr},
  });
}

}  // namespace
}  // namespace dyx::app::test
