#include "tui/view_search.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dyx::tui {
namespace {

using Outcome = ViewSearch::Outcome;

KeyEvent ch(char32_t c) { return {KeyCode::character(c), {}}; }
KeyEvent key(KeyCode::Kind k) { return {KeyCode::of(k), {}}; }

Outcome type(ViewSearch& view, const std::string& text, const platform::LineText& searched, size_t top) {
  for (char c : text) EXPECT_EQ(view.on_prompt_key(ch(char32_t(c)), searched, top), Outcome::Editing);
  return view.on_prompt_key(key(KeyCode::Kind::Enter), searched, top);
}

TEST(ViewSearch, PromptSearchesFromTheTopLineAndRemembersTheQuery) {
  const platform::LineText text("ab\nx\nab\nab\n");
  ViewSearch view;
  EXPECT_EQ(view.status(), std::nullopt);
  view.open();
  ASSERT_TRUE(view.prompting());
  EXPECT_EQ(type(view, "ab", text, 1), Outcome::Searched);
  EXPECT_FALSE(view.prompting());
  EXPECT_EQ(view.current(), (SearchHit{2, 0}));
  EXPECT_EQ(view.status(), "match 2 of 3");

  // Opened again with the last query; Esc keeps the search there was.
  view.open();
  Buffer row(Rect{0, 0, 8, 1});
  view.render_prompt(row.area(), row);
  EXPECT_EQ(row.lines()[0], "/ab     ");
  EXPECT_EQ(view.on_prompt_key(key(KeyCode::Kind::Esc), text, 0), Outcome::Closed);
  EXPECT_EQ(view.status(), "match 2 of 3");

  // An empty query ends the search.
  view.open();
  view.on_prompt_key(key(KeyCode::Kind::Backspace), text, 0);
  view.on_prompt_key(key(KeyCode::Kind::Backspace), text, 0);
  EXPECT_EQ(view.on_prompt_key(key(KeyCode::Kind::Enter), text, 0), Outcome::Closed);
  EXPECT_EQ(view.status(), std::nullopt);
  EXPECT_EQ(view.current(), std::nullopt);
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
