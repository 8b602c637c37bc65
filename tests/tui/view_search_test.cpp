#include "tui/view_search.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dyx::tui {
namespace {

KeyEvent ch(char32_t c) { return {KeyCode::character(c), {}}; }

// Types the query into the open prompt and submits it; whether a query was searched.
bool type(ViewSearch& view, const std::string& text, const platform::LineText& searched, size_t top) {
  for (char c : text) view.type(ch(char32_t(c)));
  return view.submit(searched, top);
}

// The prompt's row as drawn.
std::string prompt_row(const ViewSearch& view) {
  Buffer row(Rect{0, 0, 8, 1});
  view.render_prompt(row.area(), row);
  return row.lines()[0];
}

TEST(ViewSearch, PromptSearchesFromTheTopLineAndRecallsTheLastQuery) {
  const platform::LineText text("ab\nx\nab\nab\n");
  ViewSearch view;
  EXPECT_EQ(view.status(), std::nullopt);
  view.open();
  ASSERT_TRUE(view.prompting());
  EXPECT_FALSE(view.can_recall()) << "nothing searched yet";
  EXPECT_TRUE(type(view, "ab", text, 1));
  EXPECT_FALSE(view.prompting());
  EXPECT_EQ(view.current(), (SearchHit{2, 0}));
  EXPECT_EQ(view.status(), "match 2 of 3");

  // Opened again empty; the last query comes back on request, and only into an empty prompt.
  view.open();
  EXPECT_EQ(prompt_row(view), "/       ");
  ASSERT_TRUE(view.can_recall());
  view.recall();
  EXPECT_EQ(prompt_row(view), "/ab     ");
  EXPECT_FALSE(view.can_recall());
  view.erase();
  view.erase();
  EXPECT_TRUE(view.can_recall());
  view.type(ch('x'));
  EXPECT_FALSE(view.can_recall());

  // Esc keeps the search there was.
  view.cancel();
  EXPECT_FALSE(view.prompting());
  EXPECT_EQ(view.status(), "match 2 of 3");

  // An empty query ends the search, and the last query can still be recalled.
  view.open();
  EXPECT_FALSE(view.submit(text, 0));
  EXPECT_EQ(view.status(), std::nullopt);
  EXPECT_EQ(view.current(), std::nullopt);
  view.open();
  EXPECT_TRUE(view.can_recall());
}

TEST(ViewSearch, ANewTextIsSearchedAgainFromTheOldMatch) {
  const platform::LineText before("ab\nx\nab\n");
  ViewSearch view;
  view.open();
  type(view, "ab", before, 2);
  ASSERT_EQ(view.current(), (SearchHit{2, 0}));

  // The same text anew (a fresh snapshot): "n" steps past the match as usual.
  view.next(platform::LineText("ab\nx\nab\n"));
  EXPECT_EQ(view.current(), (SearchHit{0, 0}));
  EXPECT_EQ(view.status(), "match 1 of 2");

  // Lines came and went: the search goes on from where the match was.
  view.next(platform::LineText("x\nab\ny\nab\nab\n"));
  EXPECT_EQ(view.current(), (SearchHit{1, 0}));
  EXPECT_EQ(view.status(), "match 1 of 3");
  view.previous(platform::LineText("x\nx\nx\nab\n"));
  EXPECT_EQ(view.current(), (SearchHit{3, 0})) << "the only match, before and after";
  EXPECT_EQ(view.status(), "match 1 of 1");
}

// A log that dropped its oldest lines: the match moves up with them; one among them is gone, and "n" takes the
// first match left. A search that found nothing looks again in the new text.
TEST(ViewSearch, ALogThatDroppedLinesKeepsItsPlace) {
  struct Case {
    const char* name;
    const char* query;
    std::string after;
    size_t dropped;
    bool forward;
    SearchHit want;
  };
  const Case cases[] = {
      {"moved up, n", "ab", "ab\nx\nab\nab\n", 2, true, {2, 0}},
      {"moved up, N", "ab", "ab\nx\nab\nab\n", 2, false, {3, 0}},
      {"gone, n", "ab", "x\nab\nab\n", 3, true, {1, 0}},
      {"gone, N", "ab", "x\nab\nab\n", 3, false, {2, 0}},
      {"nothing found before", "zz", "x\nzz\n", 0, true, {1, 0}},
  };
  const platform::LineText before("x\nab\nab\nx\nab\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewSearch view;
    view.open();
    type(view, c.query, before, 2);
    const platform::LineText after(c.after);
    c.forward ? view.next(after, c.dropped) : view.previous(after, c.dropped);
    EXPECT_EQ(view.current(), c.want);
  }
}

}  // namespace
}  // namespace dyx::tui
