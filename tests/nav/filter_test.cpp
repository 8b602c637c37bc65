#include "nav/filter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nav/flatten.hpp"

namespace dyx::nav {
namespace {

model::MenuItem item(std::string title, std::optional<std::string> widget = std::nullopt) {
  model::MenuItem m;
  m.id = title;
  m.title = std::move(title);
  m.widget = std::move(widget);
  return m;
}

TEST(Filter, MatchingRowsWithTheirAncestorsInOrder) {
  state::AppState s;
  s.config.menu = {item("Tools", "header"), item("Build"), item("Services", "autoload_items"),
                   item("Hosts", "lazy_items")};
  s.children["menu:Services"] = {Json{{"id", "web"}, {"title", "Web"}, {"widget", "lazy_items"}},
                                 Json{{"name", "Database"}}, Json{{"id", "q"}, {"title", "Queue"}}};
  s.children["menu:Services/web"] = {Json{{"title", "web-1"}}, Json{{"title", "web-2"}}};
  s.children["menu:Hosts"] = {Json{{"title", "build-host"}}};
  s.expanded = {"menu:Services", "menu:Services/web", "menu:Hosts"};
  s.node_errors["menu:Hosts"] = "timed out";
  const auto& rows = flatten_nodes(s);
  // 0 Tools, 1 Build, 2 Services, 3 Web, 4 web-1, 5 web-2, 6 Database, 7 Queue, 8 Hosts, 9 its error, 10 build-host
  ASSERT_EQ(rows.size(), 11u);
  struct Case {
    std::string query;
    std::vector<size_t> kept;
  };
  const std::vector<Case> cases = {
      {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"web-2", {2, 3, 5}},
      {"web", {2, 3, 4, 5}},
      {"WEB", {}},  // an upper-case letter asks for the exact text
      {"build", {1, 8, 10}},
      {"timed", {8, 9}},  // an error row holds its error
      {"base", {2, 6}},  // a child's "name" is its title
      {"tool", {0}},
      {"o", {0, 8, 9, 10}},  // a parent that matches too is kept once
      {"nothing", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(filter_rows(s, rows, tui::SearchPattern(c.query)), c.kept) << c.query;
}

}  // namespace
}  // namespace dyx::nav
