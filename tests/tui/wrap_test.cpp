#include "tui/wrap.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace dyx::tui {
namespace {

// Over many random lines of words, blanks and wide graphemes, in several spans: no row is wider
// than the width, no row but the first starts with a blank, and no grapheme other than a blank is
// lost or reordered.
TEST(LineWrapper, KeepsEveryWordGraphemeWithinTheWidth) {
  const std::vector<std::string> pieces = {"a", "bc", "defghij", " ", "  ", "日", "本語", "x\u0301", "\t"};
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    std::vector<Span> spans;
    const int span_count = 1 + int(random() % 4);
    for (int s = 0; s < span_count; ++s) {
      std::string content;
      const int n = int(random() % 8);
      for (int i = 0; i < n; ++i) content += pieces[random() % pieces.size()];
      spans.emplace_back(content, s % 2 ? Style{}.bold() : Style{});
    }
    const Line line(spans);
    const auto width = uint16_t(1 + random() % 9);
    for (const bool trim : {true, false}) {
      std::string expected_words;
      {
        std::string all;
        for (const Span& span : spans) all += sanitize(span.content);
        GraphemeIterator it(all);
        for (Grapheme g; it.next(g);) {
          if (!g.blank() && g.width() <= width) expected_words += g.text();
        }
      }
      LineWrapper wrapper(width, trim);
      wrapper.start(line);
      std::vector<StyledGrapheme> row;
      std::string words;
      uint32_t rows = 0;
      while (wrapper.next_row(row)) {
        uint32_t used = 0;
        for (const StyledGrapheme& g : row) {
          used += g.grapheme.width();
          if (!g.blank) words += g.grapheme.text();
        }
        EXPECT_LE(used, width);
        if (rows > 0 || trim) {
          EXPECT_FALSE(!row.empty() && row.front().blank);
        }
        ASSERT_LT(++rows, 1000u);
      }
      EXPECT_GE(rows, 1u);
      EXPECT_EQ(words, expected_words) << "width " << width << " trim " << trim;
      EXPECT_EQ(rows, wrapped_row_count(line, width, trim));
    }
  }
}

}  // namespace
}  // namespace dyx::tui
