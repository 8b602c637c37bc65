/*
 * Checks how a Paragraph draws lines into a buffer. Without wrapping they are cut at the edge;
 * with word wrapping, leading blanks are trimmed or kept. Scrolling counts displayed rows, styles
 * layer, and the area is clipped to the buffer. Most cases render through a helper into rows
 * padded to the width. The wrap cases also check wrapped_row_count() against the rows actually
 * drawn.
 */
#include "tui/paragraph.hpp"

#include <gtest/gtest.h>

#include "support/render.hpp"

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

using Rows = std::vector<std::string>;

Rows render(const Paragraph& p, uint16_t width, uint16_t height) {
  return dyx::testing::render_lines(p, width, height);
}

TEST(Paragraph, WithoutWrapCutsLinesAndScrollsByLines) {
  const std::vector<Line> lines = {"first line", "ab日", "third", "fourth"};
  // At width 3, "ab日" shows as "ab " because the wide character needs two cells and would cross
  // the edge.
  EXPECT_EQ(render(Paragraph(lines), 3, 2), (Rows{"fir", "ab "}));
  EXPECT_EQ(render(Paragraph(lines).scroll(2), 6, 3), (Rows{"third ", "fourth", "      "}));
  // Scrolling past the last line leaves only blank rows.
  EXPECT_EQ(render(Paragraph(lines).scroll(9), 4, 1), (Rows{"    "}));
}

TEST(Paragraph, WordWrapsWithAndWithoutTrim) {
  struct Case {
    std::string name;
    std::string text;
    uint16_t width;
    Rows trimmed;
    Rows kept;
  };
  // Each case gives its rows with and without trimming. "indent glued to the word" shows that kept
  // leading blanks count toward the width, so "   abcdef" at width 6 breaks inside the word.
  const std::vector<Case> cases = {
      {"words", "  hello world foo", 8, {"hello", "world", "foo"}, {"  hello", "world", "foo"}},
      {"exact fit", "ab cd", 5, {"ab cd"}, {"ab cd"}},
      {"blanks at the break", "ab    cd", 4, {"ab", "cd"}, {"ab", "cd"}},
      {"long word", "abcdefghij", 4, {"abcd", "efgh", "ij"}, {"abcd", "efgh", "ij"}},
      {"long word after a word", "ab abcdefgh", 4, {"ab", "abcd", "efgh"}, {"ab", "abcd", "efgh"}},
      {"indent glued to the word", "   abcdef", 6, {"abcdef"}, {"   abc", "def"}},
      {"wide at the edge", "ab日本", 3, {"ab", "日", "本"}, {"ab", "日", "本"}},
      {"blank line", "   ", 4, {""}, {"   "}},
      {"empty line", "", 4, {""}, {""}},
  };
  for (const auto& c : cases) {
    for (const bool trim : {true, false}) {
      const Rows& expected = trim ? c.trimmed : c.kept;
      const Line line(c.text);
      EXPECT_EQ(wrapped_row_count(line, c.width, trim), expected.size()) << c.name << " trim " << trim;
      Rows padded;
      for (const std::string& row : expected) {
        // Padding goes by display width, not bytes, so a row holding 日 at width 3 gets a single
        // blank.
        padded.push_back(row + std::string(c.width - display_width(row), ' '));
      }
      // One extra blank row is rendered below, so the test also sees that nothing is drawn past
      // the wrapped rows.
      padded.push_back(std::string(c.width, ' '));
      EXPECT_EQ(render(Paragraph({line}).wrap(Wrap{trim}), c.width, uint16_t(padded.size())), padded)
          << c.name << " trim " << trim;
    }
  }
}

TEST(Paragraph, WrappedScrollCountsDisplayedRows) {
  const std::vector<Line> lines = {"aaa bbb ccc", "ddd", "eee fff"};
  // Renders at width 3 and height 3, wrapped with trimming, starting at the given displayed row.
  const auto at = [&](uint16_t scroll) {
    return render(Paragraph(lines).wrap(Wrap{true}).scroll(scroll), 3, 3);
  };
  EXPECT_EQ(at(0), (Rows{"aaa", "bbb", "ccc"}));
  // Scroll counts wrapped rows, not lines. The first line fills rows 0 to 2, so scroll 2 starts at
  // "ccc", and scroll 5 leaves only "fff" among 6 rows.
  EXPECT_EQ(at(2), (Rows{"ccc", "ddd", "eee"}));
  EXPECT_EQ(at(5), (Rows{"fff", "   ", "   "}));
}

TEST(Paragraph, StylesLayerFromParagraphToSpan) {
  Buffer buf(Rect{0, 0, 4, 3});
  // The line's bold lies under both spans; the second span's red replaces the paragraph's gray
  // foreground.
  const Line line({Span("a"), Span("b", Style{}.with_fg(colors::Red))}, Style{}.bold());
  Paragraph({line})
      .style(Style{}.with_fg(colors::Gray).with_bg(colors::Blue))
      .block(Block().borders(Borders::All).border_style(Style{}.with_fg(colors::Orange)))
      .render(buf.area(), buf);
  EXPECT_EQ(buf.lines(), (Rows{"┌──┐", "│ab│", "└──┘"}));
  // The plain span takes gray on blue from the paragraph and bold from the line.
  EXPECT_EQ(buf.at(1, 1).style(), (Style{colors::Gray, colors::Blue, Modifier::Bold, {}}));
  EXPECT_EQ(buf.at(2, 1).style(), (Style{colors::Red, colors::Blue, Modifier::Bold, {}}));
  // The border takes the block's orange over the paragraph's blue background, and the line's bold
  // does not reach it.
  EXPECT_EQ(buf.at(0, 0).style(), (Style{colors::Orange, colors::Blue, {}, {}}));
}

TEST(Paragraph, AreaPartlyOutsideTheBufferIsClipped) {
  Buffer buf(Rect{0, 0, 4, 2});
  // The area starts at x 2, y 1 and runs past the 4x2 buffer. Only two cells of its first row
  // land, showing "ab" of the wrapped "abcdef".
  Paragraph({Line("abcdef"), Line("gh")}).wrap(Wrap{true}).render(Rect{2, 1, 6, 5}, buf);
  // An area wholly below the buffer draws nothing.
  Paragraph({Line("below")}).render(Rect{0, 7, 4, 1}, buf);
  EXPECT_EQ(buf.lines(), (Rows{"    ", "  ab"}));
}

TEST(Paragraph, SanitisesText) {
  // The tab becomes one blank and the escape byte is dropped, but the rest of the sequence stays
  // as plain text. Wrapping gives the same row.
  EXPECT_EQ(render(Paragraph({Line("a\tb\x1b[2Jc")}), 8, 1), (Rows{"a b[2Jc "}));
  EXPECT_EQ(render(Paragraph({Line("a\tb\x1b[2Jc")}).wrap(Wrap{false}), 8, 1), (Rows{"a b[2Jc "}));
}

}  // namespace
}  // namespace dyx::tui
