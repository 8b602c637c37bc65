/*
 * Tests flatten_nodes, which turns an AppState's menu, loaded children, expanded keys and node
 * errors into an ordered list of rows. Each row is rendered by describe as one word. Children are
 * keyed like menu:svc/web, or by position as menu:svc/#1 when they have no string id. The cases
 * cover depth-first order, error rows placed right under their node, which widgets can expand,
 * rows kept between calls that still follow every change to the state, and a filter narrowed one
 * letter at a time that must equal a fresh flatten once nav_rows.built is cleared.
 */
#include "nav/flatten.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace dyx::nav {
namespace {

// The id doubles as the title, so every menu key here reads menu:<id> and header or item rows are
// told apart only by their index.
model::MenuItem item(std::string id, std::optional<std::string> widget = std::nullopt) {
  model::MenuItem m;
  m.id = id;
  m.title = id;
  m.widget = std::move(widget);
  return m;
}

// One readable word per row: "H0", "I1", or the child's key with its depth.
std::vector<std::string> describe(const std::vector<state::FlatNode>& rows) {
  std::vector<std::string> out;
  for (const state::FlatNode& row : rows) {
    // A FlatNode holds exactly one of these four alternatives, so each row adds exactly one word;
    // headers and items carry their index into config.menu.
    if (auto* h = std::get_if<state::rows::Header>(&row)) out.push_back("H" + std::to_string(h->index));
    if (auto* i = std::get_if<state::rows::Item>(&row)) out.push_back("I" + std::to_string(i->index));
    // Children print their full key from row_key and their depth, so nesting shows as the @
    // suffix: 1 under a menu item, 2 one level further down.
    if (auto* c = std::get_if<state::rows::Child>(&row)) out.push_back(row_key(*c) + "@" + std::to_string(c->depth));
    if (auto* e = std::get_if<state::rows::Error>(&row)) out.push_back("! " + *e->text + "@" + std::to_string(e->depth));
  }
  return out;
}

using Rows = std::vector<std::string>;

TEST(Flatten, EmptyMenuGivesNoRows) {
  state::AppState s;
  EXPECT_TRUE(flatten_nodes(s).empty());
}

// svc autoloads and is expanded, and its child web is lazy and also expanded, so web's children
// appear at depth 2 before svc's next child. The id-less leaf is keyed #1 by its position. db is
// not expanded and more is not expanded, so their children stay out of the rows.
TEST(Flatten, DepthFirstThroughExpandedNodes) {
  state::AppState s;
  s.config.menu = {item("top"), item("svc", "autoload_items"), item("more", "lazy_items")};
  s.children["menu:svc"] = {Json{{"id", "web"}, {"widget", "lazy_items"}}, Json{{"title", "leaf"}},
                            Json{{"id", "db"}, {"widget", "autoload_items"}}};
  s.children["menu:svc/web"] = {Json(1), Json(2)};
  s.children["menu:svc/db"] = {Json(3)};
  s.children["menu:more"] = {Json(4)};
  s.expanded = {"menu:svc", "menu:svc/web"};
  EXPECT_EQ(describe(flatten_nodes(s)),
            (Rows{"I0", "I1", "menu:svc/web@1", "menu:svc/web/#0@2", "menu:svc/web/#1@2", "menu:svc/#1@1",
                  "menu:svc/db@1", "I2"}));
  const auto rows = flatten_nodes(s);
  // rows[5] is the id-less leaf; the row points into the stored child list, so reading it back
  // gives the original JSON object.
  const auto& leaf = std::get<state::rows::Child>(rows[5]);
  EXPECT_EQ(leaf.list->value(leaf.index), Json({{"title", "leaf"}}));

  // Collapsing keeps the children; expanding again shows them.
  s.expanded = {"menu:svc/web", "menu:more"};
  // web stays in expanded but is no longer reached because its parent svc is collapsed, so its
  // rows vanish. Expanding more shows its single child at depth 1.
  EXPECT_EQ(describe(flatten_nodes(s)), (Rows{"I0", "I1", "I2", "menu:more/#0@1"}));
}

// A node's load error is a row right under it, before any children it kept, expanded or not.
TEST(Flatten, LoadErrorsFollowTheirNodes) {
  state::AppState s;
  s.config.menu = {item("svc", "lazy_items"), item("top")};
  s.children["menu:svc"] = {Json{{"id", "web"}, {"widget", "lazy_items"}}};
  s.expanded = {"menu:svc"};
  EXPECT_EQ(describe(flatten_nodes(s)), (Rows{"I0", "menu:svc/web@1", "I1"}));
  // svc's error row sits at depth 1, ahead of svc's children. web's error appears at depth 2 even
  // though web itself is not expanded.
  s.node_errors["menu:svc"] = "Command failed";
  s.node_errors["menu:svc/web"] = "boom";
  EXPECT_EQ(describe(flatten_nodes(s)), (Rows{"I0", "! Command failed@1", "menu:svc/web@1", "! boom@2", "I1"}));
  // Removing an error removes only its own row; the parent's error and the child row stay.
  s.node_errors.erase("menu:svc/web");
  EXPECT_EQ(describe(flatten_nodes(s)), (Rows{"I0", "! Command failed@1", "menu:svc/web@1", "I1"}));
}

TEST(Flatten, OnlyLazyAndAutoloadNodesExpand) {
  state::AppState s;
  s.config.menu = {item("h", "header"), item("plain"), item("lazy", "lazy_items")};
  s.children["menu:h"] = {Json(1)};
  s.children["menu:plain"] = {Json(2)};
  s.children["menu:lazy"] = {Json{{"id", "x"}}, Json{{"id", "y"}, {"widget", "panel"}}};
  s.children["menu:lazy/y"] = {Json(3)};
  // Expanded but not arrived yet contributes nothing.
  s.expanded = {"menu:h", "menu:plain", "menu:lazy", "menu:lazy/x", "menu:lazy/y", "menu:missing"};
  // header and plain never expand, even though they are listed in expanded and have children.
  // lazy/x has no loaded children, lazy/y is a panel and so cannot expand, and menu:missing names
  // no node at all; none of them adds a row.
  EXPECT_EQ(describe(flatten_nodes(s)), (Rows{"H0", "I1", "I2", "menu:lazy/x@1", "menu:lazy/y@1"}));
}

// The rows are kept between calls; every way of changing what they show is seen.
TEST(Flatten, KeptRowsFollowEveryChangeOfTheTree) {
  state::AppState s;
  s.config.menu = {item("a", "lazy_items"), item("b", "lazy_items")};
  s.children["menu:a"] = {Json{{"id", "x"}, {"widget", "lazy_items"}}};
  s.expanded.insert("menu:a");
  // This first call builds the rows that each case below must bring up to date.
  EXPECT_EQ(describe(flatten_nodes(s)), (Rows{"I0", "menu:a/x@1", "I1"}));
  struct Case {
    const char* change;
    std::function<void(state::AppState&)> apply;
    Rows rows;
  };
  // The changes are applied to the same state one after another, so each expected list includes
  // every earlier change. For example, the header case shows no children for a, because a was
  // collapsed two steps before.
  const Case cases[] = {
      {"children replaced", [](auto& t) { t.children["menu:a"] = {Json(1), Json(2)}; },
       {"I0", "menu:a/#0@1", "menu:a/#1@1", "I1"}},
      {"children added below", [](auto& t) { t.children.insert({"menu:b", {Json(3)}}); },
       {"I0", "menu:a/#0@1", "menu:a/#1@1", "I1"}},
      {"expanded", [](auto& t) { t.expanded.insert("menu:b"); }, {"I0", "menu:a/#0@1", "menu:a/#1@1", "I1", "menu:b/#0@1"}},
      {"collapsed", [](auto& t) { t.expanded.erase("menu:a"); }, {"I0", "I1", "menu:b/#0@1"}},
      {"menu item became a header", [](auto& t) { t.config.menu[1].widget = "header"; }, {"I0", "H1"}},
      {"menu grew", [](auto& t) { t.config.menu.push_back(item("c")); }, {"I0", "H1", "I2"}},
      {"whole sets assigned", [](auto& t) { t.expanded = {"menu:a"}; }, {"I0", "menu:a/#0@1", "menu:a/#1@1", "H1", "I2"}},
  };
  for (const Case& c : cases) {
    c.apply(s);
    EXPECT_EQ(describe(flatten_nodes(s)), c.rows) << c.change;
  }
  // A moved-to state must give the same rows as the last case, so the kept rows do not depend on
  // the object that built them.
  const state::AppState moved = std::move(s);
  EXPECT_EQ(describe(flatten_nodes(moved)), (Rows{"I0", "menu:a/#0@1", "menu:a/#1@1", "H1", "I2"}));
}

// A query that grows filters the rows it kept before; every step gives what a fresh flatten gives.
TEST(Flatten, FilterTypedALetterAtATimeMatchesAFreshFlatten) {
  state::AppState s;
  s.config.menu = {item("tools", "header"), item("web", "lazy_items"), item("db", "lazy_items")};
  s.children["menu:web"] = {Json{{"id", "w1"}, {"title", "Web one"}, {"widget", "lazy_items"}},
                            Json{{"title", "Weave"}}, Json{{"title", "other"}}};
  s.children["menu:web/w1"] = {Json{{"title", "web leaf"}}, Json{{"title", "WEB LEAF"}}};
  s.children["menu:db"] = {Json{{"title", "primary"}}};
  s.expanded = {"menu:web", "menu:web/w1", "menu:db"};
  s.node_errors["menu:db"] = "web of errors";
  struct Step {
    const char* query;
    std::function<void(state::AppState&)> change;
  };
  // Steps alternate between growing the query, going back to a shorter or different one, and
  // changing children, expansion or errors between queries. Narrowing must therefore notice tree
  // changes as well as query changes.
  const Step steps[] = {
      {"w", nullptr},
      {"we", nullptr},
      {"web", nullptr},
      {"web ", nullptr},
      {"web l", nullptr},
      {"web L", nullptr},  // an upper-case letter asks for the exact text
      {"web", nullptr},
      {"web", [](auto& t) { t.children["menu:db"] = {Json{{"title", "primary"}}, Json{{"title", "web replica"}}}; }},
      {"web ",
       [](auto& t) {
         t.children["menu:db"] = {Json{{"title", "primary"}}, Json{{"title", "web replica"}}, Json{{"title", "web cache"}}};
       }},
      {"web c", [](auto& t) { t.expanded.erase("menu:web/w1"); }},
      {"web ca", [](auto& t) { t.node_errors.erase("menu:db"); }},
      {"", nullptr},
  };
  for (const Step& step : steps) {
    if (step.change) step.change(s);
    // This flatten may narrow the rows kept from the previous query.
    s.menu_filter = step.query;
    const Rows narrowed = describe(flatten_nodes(s));
    // Clearing built forces the next call to rebuild from scratch, and that rebuild is what the
    // narrowed result is checked against.
    s.nav_rows.built = false;
    EXPECT_EQ(narrowed, describe(flatten_nodes(s))) << step.query;
  }
}

}  // namespace
}  // namespace dyx::nav
