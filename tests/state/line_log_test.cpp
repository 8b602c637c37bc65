#include "state/line_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::state {
namespace {

using Lines = std::vector<std::string>;

// A line as it is, for a box as wide as any line.
std::string_view whole(std::string_view line) { return line; }

Lines texts(const LineLog::Window& window) {
  Lines out;
  for (const tui::Line& line : window.lines) {
    std::string text;
    for (const tui::Span& span : line.spans) text += span.content;
    out.push_back(std::move(text));
  }
  return out;
}

TEST(LineLog, KeepsTheLatestLines) {
  LineLog log;
  for (int i = 1; i <= 6000; ++i) log.push_line(std::to_string(i));
  const Lines lines = log.lines();
  ASSERT_EQ(lines.size(), LineLog::kMaxLines);
  EXPECT_EQ(lines.front(), "1001");
  EXPECT_EQ(lines.back(), "6000");

  const auto window = log.window(9000, 3, whole);
  EXPECT_EQ(window.scroll, 4997u) << "lowered to the last full box";
  EXPECT_EQ(texts(window), (Lines{"5998", "5999", "6000"}));
  // Lines are numbered among all written: line 1001 is the second held, and a dropped one starts at the oldest.
  EXPECT_EQ(texts(log.window(1001, 2, whole)), (Lines{"1002", "1003"}));
  EXPECT_EQ(texts(log.window(3, 2, whole)), (Lines{"1001", "1002"}));

  // The snapshot counts its first line among all written, so a search over it can find its lines again.
  const LineLog::Snapshot snapshot = log.snapshot();
  EXPECT_EQ(snapshot.first, 1000u);
  EXPECT_TRUE(snapshot.text.starts_with("1001\n1002\n"));
  EXPECT_TRUE(snapshot.text.ends_with("5999\n6000\n"));
}

// A batch larger than the log keeps its own latest lines; one that goes past the byte bound drops the oldest
// lines, though never the last one.
TEST(LineLog, BatchesKeepWhatTheBoundsKeep) {
  LineLog log;
  log.push_line("before");
  std::vector<std::string> texts;
  for (int i = 1; i <= 7000; ++i) texts.push_back(std::to_string(i));
  const std::vector<std::string_view> batch(texts.begin(), texts.end());
  log.push_lines(batch);
  const Lines lines = log.lines();
  ASSERT_EQ(lines.size(), LineLog::kMaxLines);
  EXPECT_EQ(lines.front(), "2001");

  const std::string big(LineLog::kMaxBytes / 3, 'x');
  for (int i = 0; i < 4; ++i) log.push_line(big);
  EXPECT_EQ(log.lines().size(), 3u);
  const std::string huge(LineLog::kMaxBytes + 1, 'y');
  log.push_line(huge);
  EXPECT_EQ(log.lines(), (Lines{huge}));
}

// Only what the box can show is copied out of a long line.
TEST(LineLog, WindowCopiesWhatTheBoxShows) {
  LineLog log;
  log.push_line(std::string(64 * 1024, 'a'));
  log.push_line("short");
  const auto window = log.window(0, 2, [](std::string_view line) { return line.substr(0, 10); });
  EXPECT_EQ(texts(window), (Lines{std::string(10, 'a'), "short"}));
}

// Once a new run begins, what the runs before still say is dropped; the count of lines written goes on through
// the drops of the bounds.
TEST(LineLog, RunsEndWhatCameBefore) {
  LineLog log;
  EXPECT_TRUE(log.push_line("first", 0));
  EXPECT_EQ(log.begin_run("[stopped]"), 1u);
  EXPECT_FALSE(log.push_line("late", 0));
  EXPECT_TRUE(log.push_line("again", 1));
  EXPECT_EQ(log.lines(), (Lines{"first", "[stopped]", "again"}));

  for (size_t i = 0; i < LineLog::kMaxLines; ++i) log.push_line("more");
  const auto window = log.window(0, 1, whole);
  EXPECT_EQ(window.held, LineLog::kMaxLines);
  EXPECT_EQ(window.written, LineLog::kMaxLines + 3);
}

// Colours are read once, as lines arrive: the log holds text without sequences, which is what a search and a copy
// take, and a window gives the styles of what it shows. Standard error's lines are marked apart.
TEST(LineLog, LinesKeepTheirColoursAsStyles) {
  LineLog log;
  const std::string_view out[] = {"\x1b[31mred\x1b[0m plain", "\x1b[2Jcleared\x1b]0;title\x07"};
  EXPECT_TRUE(log.push_lines(out, 0));
  const std::string_view err[] = {"oops \x1b[1mbold"};
  EXPECT_TRUE(log.push_lines(err, 0, LineLog::Stream::Err));
  EXPECT_EQ(log.snapshot().text, "red plain\ncleared\n! oops bold\n");

  const auto window = log.window(0, 3, [](std::string_view line) { return line.substr(0, 9); });
  EXPECT_EQ(texts(window), (Lines{"red plain", "cleared", "! oops bo"}));
  const tui::Style red = tui::Style{}.with_fg(tui::colors::Red);
  const tui::Style error = red.dim();
  ASSERT_EQ(window.lines[0].spans.size(), 2u);
  EXPECT_EQ(window.lines[0].spans[0].style, red);
  EXPECT_EQ(window.lines[0].spans[1].style, tui::Style{});
  EXPECT_EQ(window.lines[1].spans.size(), 1u);
  ASSERT_EQ(window.lines[2].spans.size(), 2u);
  EXPECT_EQ(window.lines[2].spans[0].content, "! oops ");
  EXPECT_EQ(window.lines[2].spans[0].style, error);
  EXPECT_EQ(window.lines[2].spans[1].content, "bo");
  EXPECT_EQ(window.lines[2].spans[1].style, error.bold());
}

}  // namespace
}  // namespace dyx::state
