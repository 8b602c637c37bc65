/*
 * Tests LineText, which splits text into lines and maps byte offsets to them, against split_lines
 * and first_lines. It also checks that copies and moves keep their lines, and that identity is
 * shared by copies and moves but not by texts that are merely equal.
 */
#include "platform/line_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::platform {
namespace {

std::vector<std::string> lines_of(const LineText& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.line_count(); ++i) out.emplace_back(text.line(i));
  return out;
}

// A line ends at \n, and a \r just before it is dropped. A lone \r stays in the line, and a final
// \n adds no empty line after it.
TEST(LineText, SplitsLikeTheSharedRule) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\r\nb\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\r\n", {"a\r"}},
      {"tail\r", {"tail\r"}},
      {"\r\n\r\n", {"", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lines_of(LineText(c.text)), c.lines) << testing::PrintToString(c.text);
    const auto views = split_lines(c.text);
    EXPECT_EQ(Lines(views.begin(), views.end()), c.lines) << testing::PrintToString(c.text);
    const auto first = first_lines(c.text, 1);
    // first_lines(text, 1) gives the first line, or nothing when the text is empty.
    EXPECT_EQ(Lines(first.begin(), first.end()), Lines(c.lines.begin(), c.lines.begin() + (c.lines.empty() ? 0 : 1)));
  }
}

TEST(LineText, OffsetsMapToTheirLines) {
  // Lines start at these offsets: ab at 0, cd at 4 after \r\n, the empty line at 7, and ef at 8.
  const LineText text("ab\r\ncd\n\nef");
  EXPECT_EQ(text.line_start(1), 4u);
  EXPECT_EQ(text.line_start(3), 8u);
  const std::pair<size_t, size_t> cases[] = {{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {8, 3}, {10, 3}, {99, 3}};
  for (const auto& [offset, line] : cases) EXPECT_EQ(text.line_at(offset), line) << offset;
}

TEST(LineText, CopiesAndMovesKeepTheirLines) {
  // Short enough for the small-string buffer, where a moved string changes address.
  LineText original("x\ny");
  ASSERT_EQ(original.line_count(), 2u);
  LineText copy = original;
  // The moved string's buffer changes address, so the lines must still be found in the new object.
  LineText moved = std::move(original);
  EXPECT_EQ(copy.line(1), "y");
  EXPECT_EQ(moved.line(1), "y");
  EXPECT_EQ(moved.str(), "x\ny");
}

// Views derived from a text (its wrapped rows) are keyed by its identity.
TEST(LineText, IdentityFollowsTheContentsNotTheObject) {
  LineText first("same");
  const LineText copy = first;
  EXPECT_EQ(copy.identity(), first.identity());
  // A separate text with equal contents gets its own identity; only copies and moves share one.
  EXPECT_NE(LineText("same").identity(), first.identity());
  const uint64_t before = first.identity();
  LineText taken = std::move(first);
  EXPECT_EQ(taken.identity(), before);
  EXPECT_NE(first.identity(), before);  // NOLINT(bugprone-use-after-move): moved-from texts are empty and new
  EXPECT_EQ(first.line_count(), 0u);
  // Assigning new contents to the moved-from text gives yet another identity.
  first = LineText("other");
  EXPECT_NE(first.identity(), before);
}

}  // namespace
}  // namespace dyx::platform
