#include "tui/text_search.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

constexpr size_t npos = std::string_view::npos;

TEST(SearchPattern, SmartCaseNonOverlappingFind) {
  struct Case {
    std::string query;
    std::string text;
    size_t from;
    size_t found;
  };
  const std::vector<Case> cases = {
      {"error", "an Error here", 0, 3},
      {"error", "an ERROR", 0, 3},
      {"Error", "error Error", 0, 6},  // an upper-case letter asks for the exact text
      {"Error", "error ERROR", 0, npos},
      {"err", "err err", 1, 4},
      {"err", "err", 3, npos},
      {"err", "er", 0, npos},
      {"", "anything", 0, npos},
      {"-x1", "a-X1", 0, 1},  // the first byte is no letter, a later one folds
      {"12", "a12", 0, 1},
      // One case of the first letter everywhere, the other only at the end.
      {"ab", std::string(1000, 'a') + "Ab", 0, 1000},
      {"ab", std::string(1000, 'A') + "aB", 0, 1000},
      {"é", "cafÉ café", 0, 9},  // only ASCII letters fold
      {"x", "x", 2, npos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchPattern(c.query).find(c.text, c.from), c.found) << c.query << " in " << c.text.substr(0, 20);
  }
}

TEST(SearchPattern, MatchesInALineDoNotOverlap) {
  EXPECT_EQ(matches_in("aaaaa", SearchPattern("aa")), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(matches_in("Key key KEY", SearchPattern("key")), (std::vector<size_t>{0, 4, 8}));
  EXPECT_EQ(matches_in("Key key KEY", SearchPattern("Key")), (std::vector<size_t>{0}));
  EXPECT_TRUE(matches_in("", SearchPattern("a")).empty());
}

// The rows joined by line feeds, one of them with a carriage return before it.
platform::LineText joined(const std::vector<std::string>& rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) text += rows[i] + (i == 1 ? "\r\n" : "\n");
  return platform::LineText(std::move(text));
}

// Where the search stands after each step: line, start, "match k of n".
struct Stop {
  size_t line;
  size_t begin;
  std::string status;
  friend bool operator==(const Stop&, const Stop&) = default;
};
std::ostream& operator<<(std::ostream& out, const Stop& s) {
  return out << s.line << ":" << s.begin << " " << s.status;
}
Stop stop(const TextSearch& search) {
  return search.current() ? Stop{search.current()->line, search.current()->begin, search.status()}
                          : Stop{0, 0, search.status()};
}

TEST(TextSearch, StartsAtOrAfterTheLineAndWrapsBothWays) {
  const platform::LineText text = joined({"x x", "", "none", "x", "", "x"});
  struct Case {
    size_t from;
    std::string steps;  // n next, p previous
    std::vector<Stop> stops;  // the start, then one per step
  };
  const std::vector<Case> cases = {
      {0, "nnnnn",
       {{0, 0, "match 1 of 4"}, {0, 2, "match 2 of 4"}, {3, 0, "match 3 of 4"}, {5, 0, "match 4 of 4"},
        {0, 0, "match 1 of 4"}, {0, 2, "match 2 of 4"}}},
      {1, "ppp", {{3, 0, "match 3 of 4"}, {0, 2, "match 2 of 4"}, {0, 0, "match 1 of 4"}, {5, 0, "match 4 of 4"}}},
      {4, "n", {{5, 0, "match 4 of 4"}, {0, 0, "match 1 of 4"}}},
      // Past the last match the search starts again at the top.
      {6, "p", {{0, 0, "match 1 of 4"}, {5, 0, "match 4 of 4"}}},
  };
  for (const Case& c : cases) {
    TextSearch search(SearchPattern("x"), text, c.from);
    std::vector<Stop> got{stop(search)};
    for (char step : c.steps) {
      if (step == 'n') search.next(text);
      else search.previous(text);
      got.push_back(stop(search));
    }
    EXPECT_EQ(got, c.stops) << "from " << c.from << " " << c.steps;
  }
  // From a byte inside a line.
  EXPECT_EQ(stop(TextSearch(SearchPattern("x"), text, 0, 1)), (Stop{0, 2, "match 2 of 4"}));
  EXPECT_EQ(stop(TextSearch(SearchPattern("x"), text, 0, 99)), (Stop{3, 0, "match 3 of 4"}));
}

TEST(TextSearch, OneMatchOrNoneStaysPut) {
  const platform::LineText text = joined({"alpha", "beta", "gamma"});
  TextSearch one(SearchPattern("bet"), text, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(stop(one), (Stop{1, 0, "match 1 of 1"}));
    one.next(text);
    EXPECT_EQ(stop(one), (Stop{1, 0, "match 1 of 1"}));
    one.previous(text);
  }
  // A match never spans lines.
  for (const char* query : {"delta", "", "a\nb", "a\r\ng", "beta\r"}) {
    TextSearch none(SearchPattern(query), text, 0);
    none.next(text);
    none.previous(text);
    EXPECT_EQ(stop(none), (Stop{0, 0, "no match"})) << query;
    EXPECT_EQ(none.total(), 0u);
  }
  TextSearch empty(SearchPattern("a"), platform::LineText(""), 0);
  EXPECT_EQ(empty.status(), "no match");
}

// "Previous" scans backwards in growing blocks of lines: matches far apart, close together, in one huge line.
TEST(TextSearch, PreviousFindsTheSameMatchesAsNextInReverse) {
  std::string far(300000, 'a');
  far[10] = far[150000] = far[299990] = 'x';
  std::string rows;
  for (int i = 0; i < 60000; ++i) rows += i % 25000 == 3 ? "x x\n" : "ab\n";
  for (const std::string& body : {far, rows, far + "\n" + rows}) {
    const platform::LineText text(body);
    TextSearch forward(SearchPattern("x"), text, 0);
    std::vector<Stop> ahead{stop(forward)};
    for (size_t i = 1; i < forward.total(); ++i) {
      forward.next(text);
      ahead.push_back(stop(forward));
    }
    forward.next(text);  // round to the first again
    std::vector<Stop> back;
    for (size_t i = 0; i < forward.total(); ++i) {
      forward.previous(text);
      back.insert(back.begin(), stop(forward));
    }
    EXPECT_EQ(back, ahead);
    EXPECT_GE(ahead.size(), 3u);
  }
}

}  // namespace
}  // namespace dyx::tui
