/*
 * Checks TextRows against a plain LineWrapper run over the whole text. wrap_all is the reference:
 * it wraps each line from its start, collects row texts and can drop leading rows. A window gives
 * pieces of lines plus a skip count; rewrapping those pieces and skipping must give the same rows
 * as the reference. row_of is compared with the row starts the wrapper reports, and TextRowsCache
 * must rebuild only when its key changes.
 */
#include "tui/text_rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tui/text.hpp"
#include "tui/wrap.hpp"

namespace dyx::tui {
namespace {

using Rows = std::vector<std::string>;

std::string row_text(const std::vector<StyledGrapheme>& row) {
  std::string text;
  // A row's text is its graphemes' texts in order; styles are dropped.
  for (const StyledGrapheme& g : row) text += g.grapheme.text();
  return text;
}

// Every row of the lines, wrapped from their starts.
Rows wrap_all(const std::vector<std::string>& lines, uint16_t width, bool trim, size_t skip = 0) {
  Rows rows;
  LineWrapper wrapper(width, trim);
  std::vector<StyledGrapheme> row;
  for (const std::string& text : lines) {
    const Line line(text);
    wrapper.start(line);
    while (wrapper.next_row(row)) {
      // skip counts rows across all lines, not per line, matching the single skip of a window.
      if (skip > 0) {
        --skip;
      } else {
        rows.push_back(row_text(row));
      }
    }
  }
  return rows;
}

// Long lines of words and runs of every kind a row can break at, between short ones.
std::vector<std::string> sample_lines() {
  std::string words;
  for (int i = 0; i < 400; ++i) {
    // Mixes indented runs, words of wide characters, words longer than every tested width, and
    // runs of three spaces, so rows break in each of these ways.
    words += i % 7 == 0 ? "  indented" : i % 5 == 0 ? "日本語テキスト" : i % 11 == 0 ? "averyveryverylongword" : "w";
    words += std::to_string(i);
    words += i % 3 == 0 ? "   " : " ";
  }
  return {"short", words, "", "  second " + words.substr(0, 700), "end"};
}

TEST(TextRows, AnyWindowShowsTheRowsOfTheWholeText) {
  const std::vector<std::string> lines = sample_lines();
  const TextRows::LineAt line_at = [&](size_t i) { return std::string_view(lines[i]); };
  // Width 1 is narrower than a wide character, which tests the case where a grapheme cannot fit.
  for (const uint16_t width : {uint16_t(1), uint16_t(7), uint16_t(23)}) {
    for (const bool trim : {false, true}) {
      const Rows expected = wrap_all(lines, width, trim);
      const TextRows rows(lines.size(), line_at, width, trim);
      ASSERT_EQ(rows.total_rows(), expected.size()) << width << trim;
      for (size_t first = 0; first < expected.size(); first += 5) {
        // Counts of 9 and 40 let windows run past the last row.
        for (const size_t count : {size_t(1), size_t(9), size_t(40)}) {
          const TextRows::Window window = rows.window(first, count, line_at);
          std::vector<std::string> pieces;
          for (const TextRows::Piece& p : window.pieces) pieces.push_back(lines[p.line].substr(p.begin, p.end - p.begin));
          Rows shown = wrap_all(pieces, width, trim, window.skip);
          // The rewrapped pieces may give more rows than asked for, so only the first count rows
          // are compared.
          shown.resize(std::min(shown.size(), count));
          // The expected slice is clamped to the end of the text for windows that run past it.
          const auto end = expected.begin() + long(std::min(expected.size(), first + count));
          ASSERT_EQ(shown, Rows(expected.begin() + long(first), end)) << width << trim << " from " << first;
        }
      }
    }
  }
}

// The row showing a byte is the last row that starts at or before it, counted over the whole text.
TEST(TextRows, RowOfAByteIsTheRowThatShowsIt) {
  const std::vector<std::string> lines = sample_lines();
  const TextRows::LineAt line_at = [&](size_t i) { return std::string_view(lines[i]); };
  for (const uint16_t width : {uint16_t(1), uint16_t(7), uint16_t(23)}) {
    for (const bool trim : {false, true}) {
      const TextRows rows(lines.size(), line_at, width, trim);
      LineWrapper wrapper(width, trim);
      std::vector<StyledGrapheme> row;
      size_t first_row = 0;
      for (size_t i = 0; i < lines.size(); ++i) {
        const Line line(lines[i]);
        // Row starts are found as pointer differences from the line's first byte, so they rely on
        // each grapheme's text pointing into the line itself.
        const char* base = line.spans.front().content.data();
        std::vector<size_t> starts;
        wrapper.start(line);
        while (wrapper.next_row(row)) {
          // An empty row counts as starting at byte 0.
          starts.push_back(row.empty() ? 0 : size_t(row.front().grapheme.text().data() - base));
        }
        for (size_t offset = 0; offset < lines[i].size(); offset += 3) {
          // upper_bound finds the first row starting after offset, and the row before it shows the
          // byte. With starts {0, 5, 9} and offset 6, it returns index 2, giving row 1. Searching
          // from the second start keeps bytes before the first row's start, such as trimmed
          // spaces, in row 0.
          const auto after = std::upper_bound(starts.begin() + 1, starts.end(), offset);
          ASSERT_EQ(rows.row_of(i, offset, line_at), first_row + size_t(after - starts.begin()) - 1)
              << width << trim << " line " << i << " @" << offset;
        }
        first_row += starts.size();
      }
      // A line index one past the end maps to the total row count.
      EXPECT_EQ(rows.row_of(lines.size(), 0, line_at), rows.total_rows());
    }
  }
}

TEST(TextRows, WindowsPastTheEndAreEmptyAndAZeroWidthGivesALinePerRow) {
  const std::vector<std::string> lines{"a b c", "d"};
  const TextRows::LineAt line_at = [&](size_t i) { return std::string_view(lines[i]); };
  const TextRows rows(lines.size(), line_at, 1, true);
  // With width 1 and trim, "a b c" wraps to a, b and c, and "d" adds a fourth row, so a window
  // starting at row 4 has no pieces.
  EXPECT_EQ(rows.total_rows(), 4u);
  EXPECT_TRUE(rows.window(4, 3, line_at).pieces.empty());
  // A zero width gives one row per line, so the two lines give 2 rows.
  EXPECT_EQ(TextRows(lines.size(), line_at, 0, true).total_rows(), 2u);
}

TEST(TextRowsCache, RebuildsOnlyWhenTheKeyChanges) {
  std::vector<std::string> lines{"one two three"};
  const TextRows::LineAt line_at = [&](size_t i) { return std::string_view(lines[i]); };
  TextRowsCache cache;
  // With width 5 and trim, "one two three" wraps into three rows.
  EXPECT_EQ(cache.get({1, 0, 5, true}, 1, line_at).total_rows(), 3u);
  lines[0] = "x";  // the same identity: the kept rows stand
  EXPECT_EQ(cache.get({1, 0, 5, true}, 1, line_at).total_rows(), 3u);
  // A new first key field forces a rebuild, which now sees "x" as one row.
  EXPECT_EQ(cache.get({2, 0, 5, true}, 1, line_at).total_rows(), 1u);
  lines[0] = "one two three";
  EXPECT_EQ(cache.get({2, 0, 20, true}, 1, line_at).total_rows(), 1u);
  // Going back to width 5 rebuilds from the current text. The earlier result for this key, made
  // from "x", is not reused, since the key in between replaced it.
  EXPECT_EQ(cache.get({2, 0, 5, true}, 1, line_at).total_rows(), 3u);
}

}  // namespace
}  // namespace dyx::tui
