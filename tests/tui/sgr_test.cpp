/*
 * Checks parse_sgr(), which removes terminal escape sequences from text and turns SGR sequences
 * into runs. Each run is a byte offset in the remaining text and the style from there on. A run
 * appears only where the style changes at a point followed by text. styled_line() then builds a
 * Line with one span per run, clipped to the bytes of the text it is given.
 */
#include "tui/sgr.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

using Runs = std::vector<StyleRun>;

// Built at compile time, which needs Style's builders to be constexpr.
constexpr Style kRed = Style{}.with_fg(colors::Red);
constexpr Style kBold = Style{}.bold();

TEST(Sgr, SequencesBecomeStyles) {
  struct Case {
    const char* name;
    std::string input;
    std::string text;
    Runs runs;
  };
  // In "colour and reset", 31 starts red at byte 0 and 0 returns to the default at byte 3. An
  // unchanged style leaves no run: "their ends" and "a change undone" yield none. A malformed
  // extended colour ends the whole list, so only the bold before it counts, while an out-of-range
  // index is skipped alone. Offsets count bytes, so after é the bold starts at 2.
  const Case cases[] = {
      {"plain", "plain text", "plain text", {}},
      {"colour and reset", "\x1b[31mred\x1b[0m plain", "red plain", {{0, kRed}, {3, {}}}},
      {"empty list resets", "\x1b[1mb\x1b[m", "b", {{0, kBold}}},
      {"bright, background, several at once", "\x1b[1;92;44mx",
       "x", {{0, Style{}.bold().with_fg(Color::indexed(10)).with_bg(colors::Blue)}}},
      {"bright background", "\x1b[103mx", "x", {{0, Style{}.with_bg(Color::indexed(11))}}},
      {"modifiers", "\x1b[2;3;4;7mx", "x", {{0, Style{}.dim().italic().underlined().reversed()}}},
      {"their ends", "\x1b[1;2;3;4;7m\x1b[22;23;24;27mx", "x", {}},
      {"default colours", "\x1b[31;41ma\x1b[39mb\x1b[49mc", "abc",
       {{0, kRed.with_bg(colors::Red)}, {1, Style{}.with_bg(colors::Red)}, {2, {}}}},
      {"256 colours", "\x1b[38;5;208ma\x1b[48;5;17mb", "ab",
       {{0, Style{}.with_fg(Color::indexed(208))}, {1, Style{}.with_fg(Color::indexed(208)).with_bg(Color::indexed(17))}}},
      {"RGB", "\x1b[38;2;1;2;3mx", "x", {{0, Style{}.with_fg(Color::rgb(1, 2, 3))}}},
      {"colon forms", "\x1b[38:5:9ma\x1b[48:2::4:5:6mb\x1b[4:0mc", "abc",
       {{0, Style{}.with_fg(Color::indexed(9))}, {1, Style{}.with_fg(Color::indexed(9)).with_bg(Color::rgb(4, 5, 6))}}},
      {"after an extended colour", "\x1b[38;5;1;1mx", "x", {{0, Style{}.with_fg(Color::indexed(1)).bold()}}},
      {"out of range colour is skipped", "\x1b[38;5;256;1mx", "x", {{0, kBold}}},
      {"cut short colour ends the list", "\x1b[1;38;2;1;2mx", "x", {{0, kBold}}},
      {"unknown extended kind ends the list", "\x1b[38;7;1mx", "x", {}},
      {"underline colour is ignored", "\x1b[58;5;1;1mx", "x", {{0, kBold}}},
      {"unknown codes ignored", "\x1b[5;9;53;1mx", "x", {{0, kBold}}},
      {"huge value", "\x1b[99999999999999999999mx", "x", {}},
      {"back to back sequences leave one run", "a\x1b[31m\x1b[1mb", "ab", {{1, kRed.bold()}}},
      {"a change undone leaves none", "a\x1b[31m\x1b[0mb", "ab", {}},
      {"trailing sequence leaves no run", "a\x1b[31m", "a", {}},
      {"private marker is not SGR", "\x1b[?1mx\x1b[>4;2mx", "xx", {}},
      {"truncated sequence is removed, not applied", "a\x1b[31", "a", {}},
      {"C1 CSI", "\xc2\x9b" "31mx", "x", {{0, kRed}}},
      {"other CSI and OSC removed whole", "\x1b[2Ja\x1b[10;5Hb\x1b]0;title\ac\x1b]8;;u\x1b\\d", "abcd", {}},
      {"controls dropped, tab kept", "a\tb\x07\x08" "c\r", "a\tbc", {}},
      {"styles count bytes of the text", "é\x1b[1mé", "éé", {{2, kBold}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StyledText parsed = parse_sgr(c.input);
    EXPECT_EQ(parsed.text, c.text);
    EXPECT_EQ(parsed.runs, c.runs);
  }
}

TEST(Sgr, LinesHaveASpanPerRunWithinTheirBytes) {
  const StyledText parsed = parse_sgr("ab\x1b[31mcd\x1b[1mef\x1b[0mgh");
  // Runs at 2, 4 and 6 split "abcdefgh" into four spans, and the text before the first run takes
  // the default style.
  const Line whole = styled_line(parsed.text, parsed.runs);
  ASSERT_EQ(whole.spans.size(), 4u);
  EXPECT_EQ(whole.spans[0].content, "ab");
  EXPECT_EQ(whole.spans[0].style, Style{});
  EXPECT_EQ(whole.spans[1].content, "cd");
  EXPECT_EQ(whole.spans[1].style, kRed);
  EXPECT_EQ(whole.spans[2].style, kRed.bold());
  EXPECT_EQ(whole.spans[3].content, "gh");

  // Only the first 3 bytes are given, so the runs at 4 and 6 fall outside and leave two spans, the
  // second holding only "c".
  const Line cut = styled_line(std::string_view(parsed.text).substr(0, 3), parsed.runs);
  ASSERT_EQ(cut.spans.size(), 2u);
  EXPECT_EQ(cut.spans[1].content, "c");
  // Without runs the whole text is one default span.
  EXPECT_EQ(styled_line("plain", {}).spans.size(), 1u);
}

}  // namespace
}  // namespace dyx::tui
