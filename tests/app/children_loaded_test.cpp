/*
 * Tests how loaded child lists, single values and errors are placed under a menu node or a nested
 * value. The serial carried by a load is compared with output_serial to decide whether the output
 * on screen goes. A load requested before that output appeared (4 against 5) leaves it; one
 * requested while it was shown (5 against 5) clears it. A top-level menu list also starts loads
 * for its autoload children, once each, while a list under a nested value starts none.
 */
#include <gtest/gtest.h>

#include "update_fixture.hpp"

namespace dyx::app::test {
namespace {

TEST(ChildrenLoaded, Results) {
  const std::vector<Json> kids = {Json{{"id", "a"}}, Json(2)};
  const auto with_output = [](AppState& s) {
    s.output_text.emplace("old");
    s.error_text = "old error";
    s.output.scroll.offset = 3;
  };
  run_cases({
      {"list replaces the old one and expands the collapsed node",
       [&](AppState& s) {
         with_output(s);
         // A stale list is already stored, to show that the new one replaces it rather than
         // merging.
         s.children["menu:n"] = {Json("stale")};
       },
       msgs::MenuChildrenLoaded{list(kids), "menu:n"}, {},
       [&](Snapshot& s) {
         s.children["menu:n"] = kids;
         s.output.reset();
         s.error.reset();
         s.expanded = {"menu:n"};
       }},
      {"list requested before the answer on screen came leaves that answer",
       [&](AppState& s) {
         with_output(s);
         s.output_serial = 5;
       },
       msgs::MenuChildrenLoaded{list(kids), "menu:n", 4}, {},
       [&](Snapshot& s) {
         s.children["menu:n"] = kids;
         s.expanded = {"menu:n"};
       }},
      {"list requested while the answer was on screen clears it",
       [&](AppState& s) {
         with_output(s);
         s.output_serial = 5;
       },
       msgs::ValueChildrenLoaded{list(kids), "menu:n/x", 5}, {},
       [&](Snapshot& s) {
         s.children["menu:n/x"] = kids;
         s.output.reset();
         s.error.reset();
         s.expanded = {"menu:n/x"};
       }},
      {"single value goes to the output text only", with_output,
       msgs::MenuChildrenLoaded{value(Json{{"ok", true}}), "menu:n"}, {},
       [](Snapshot& s) {
         // A single value replaces only the output text: no children are stored and the node stays
         // collapsed.
         s.output = "{\n  \"ok\": true\n}";
         s.error.reset();
       }},
      // The output view is not in sight: the first line also goes under the node and to the status line.
      {"error", with_output, msgs::ValueChildrenLoaded{failed("Command failed: x\nboom"), "menu:n/x"},
       {"ShowToast Command failed: x 3 2"},
       [](Snapshot& s) {
         s.output.reset();
         // The full two-line message becomes the error, while the node keeps only its first line.
         s.error = "Command failed: x\nboom";
         s.node_errors["menu:n/x"] = "Command failed: x";
       }},
      {"a list drops the node's earlier error",
       [](AppState& s) {
         s.node_errors["menu:n"] = "boom";
         s.node_errors["menu:m"] = "other";
       },
       msgs::MenuChildrenLoaded{list({}), "menu:n"}, {},
       [](Snapshot& s) {
         // An empty list still counts as a list: it is stored empty, the node expands, and only
         // menu:n's error is erased.
         s.children["menu:n"] = {};
         s.expanded = {"menu:n"};
         s.node_errors.erase("menu:n");
       }},
  });
}

TEST(ChildrenLoaded, AutoloadChildrenOfTopLevelListsLoadOnce) {
  const Json self = {{"id", "self"}, {"widget", "autoload_items"}};
  const Json on_enter = {{"id", "enter"}, {"widget", "autoload_items"}, {"expand_on_enter", true}};
  const Json off = {{"widget", "autoload_items"}, {"auto_expand", false}};
  const Json lazy = {{"id", "lazy"}, {"widget", "lazy_items"}};
  const Json busy = {{"id", "busy"}, {"widget", "autoload_items"}};
  const Json done = {{"id", "done"}, {"widget", "autoload_items"}};
  const Json unnamed = {{"widget", "autoload_items"}, {"auto_expand", true}};
  const std::vector<Json> kids = {self, on_enter, off, lazy, busy, done, unnamed};
  // busy is already loading and done already holds children, so neither is requested again.
  const auto prepare = [](AppState& s) {
    s.loading = {"menu:n/busy"};
    s.children["menu:n/done"] = {};
  };
  run_cases({
      {"top-level list", prepare, msgs::MenuChildrenLoaded{list(kids), "menu:n"},
       {"LoadForValue menu:n/self " + self.dump(), "LoadForValue menu:n/#6 " + unnamed.dump()},
       [&](Snapshot& s) {
         s.children["menu:n"] = kids;
         s.expanded = {"menu:n", "menu:n/self", "menu:n/#6"};
         s.loading = {"menu:n/busy", "menu:n/self", "menu:n/#6"};
       }},
      {"deeper list starts nothing", prepare, msgs::ValueChildrenLoaded{list(kids), "menu:n"}, {},
       [&](Snapshot& s) {
         s.children["menu:n"] = kids;
         s.expanded = {"menu:n"};
       }},
  });
}

TEST(ChildrenLoaded, SiblingsSharingAnIdAreRequestedOnce) {
  const Json twin = {{"id", "t"}, {"widget", "autoload_items"}};
  AppState s;
  // Both siblings map to the path menu:n/t, so a single LoadForValue goes out.
  EXPECT_EQ(describe(update(s, msgs::MenuChildrenLoaded{list({twin, twin}), "menu:n"})),
            Effects{"LoadForValue menu:n/t " + twin.dump()});
}

}  // namespace
}  // namespace dyx::app::test
