/*
 * Checks that highlight_code turns a block of text and an optional language word into styled
 * lines. Each test flattens those lines into text-and-style pieces and compares them with the
 * theme colours. The cases cover token colours for JSON, finding a language by name or extension
 * in any letter case, and comment state carried across lines of one call but not between calls.
 * They also cover the plain fallback and equal results when several threads make the first call at
 * once.
 */
#include "highlight/highlight_code.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dyx::highlight {
namespace {

// The theme's colours of the Base16 Ocean palette that the cases meet.
constexpr tui::Color kNormal = tui::Color::rgb(0xc0, 0xc5, 0xce);
constexpr tui::Color kComment = tui::Color::rgb(0x65, 0x73, 0x7e);
constexpr tui::Color kDataType = tui::Color::rgb(0xeb, 0xcb, 0x8b);
constexpr tui::Color kNumber = tui::Color::rgb(0xd0, 0x87, 0x70);
constexpr tui::Color kKeyword = tui::Color::rgb(0xb4, 0x8e, 0xad);
constexpr tui::Color kString = tui::Color::rgb(0xa3, 0xbe, 0x8c);
constexpr tui::Color kFunction = tui::Color::rgb(0x8f, 0xa1, 0xb3);
constexpr tui::Color kSupport = tui::Color::rgb(0x96, 0xb5, 0xb4);

struct Piece {
  std::string text;
  tui::Style style;
  bool operator==(const Piece&) const = default;
};
using Lines = std::vector<std::vector<Piece>>;

// GoogleTest finds this printer for Piece, so a failing comparison shows the text, the foreground
// as three decimal channels when one is set, and the added modifiers as a number.
void PrintTo(const Piece& p, std::ostream* os) {
  *os << '"' << p.text << "\" ";
  if (p.style.fg) *os << int(p.style.fg->red()) << ',' << int(p.style.fg->green()) << ',' << int(p.style.fg->blue());
  *os << " mod " << int(p.style.add);
}

// Keeps only each span's text and style, one inner vector per line, so an empty line becomes an
// empty vector rather than a piece with no text.
Lines pieces_of(const std::vector<tui::Line>& lines) {
  Lines out;
  for (const tui::Line& line : lines) {
    auto& pieces = out.emplace_back();
    for (const tui::Span& span : line.spans) pieces.push_back({span.content, span.style});
  }
  return out;
}

tui::Style fg(tui::Color c) { return tui::Style{}.with_fg(c); }

TEST(HighlightCode, JsonPiecesCarryTheThemeColours) {
  // Each token role has its own style: braces and the colon are bold in the function colour, the
  // key uses the data-type colour, brackets and commas are bold in the support colour, and spaces
  // stay in the normal colour.
  const Lines expected = {{{"{", fg(kFunction).bold()},
                           {"\"a\"", fg(kDataType)},
                           {":", fg(kFunction).bold()},
                           {" ", fg(kNormal)},
                           {"[", fg(kSupport).bold()},
                           {"1", fg(kNumber)},
                           {",", fg(kSupport).bold()},
                           {" ", fg(kNormal)},
                           {"true", fg(kKeyword)},
                           {",", fg(kSupport).bold()},
                           {" ", fg(kNormal)},
                           {"\"s\"", fg(kString)},
                           {"]", fg(kSupport).bold()},
                           {"}", fg(kFunction).bold()}}};
  // By definition name or by file extension, in any letter case.
  for (const char* word : {"json", "JSON", "Json", "JsOn"}) {
    EXPECT_EQ(pieces_of(highlight_code(R"({"a": [1, true, "s"]})", word)), expected) << word;
  }
}

TEST(HighlightCode, LanguageFoundByExtension) {
  const Lines yaml = pieces_of(highlight_code("key: 1", "yaml"));
  EXPECT_EQ(pieces_of(highlight_code("key: 1", "YML")), yaml);
  // Guards against both spellings agreeing only because both fell back to one plain piece.
  EXPECT_NE(yaml, (Lines{{{"key: 1", fg(kNormal)}}}));
}

TEST(HighlightCode, StateCarriesAcrossLinesOfOneBlock) {
  // The comment opened on the first line colours the second; a second block starts afresh.
  const Lines lines = pieces_of(highlight_code("/* open\nstill */ int", "c"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<Piece>{{"/* open", fg(kComment).italic()}}));
  EXPECT_EQ(lines[1].front(), (Piece{"still */", fg(kComment).italic()}));
  EXPECT_EQ(lines[1].back(), (Piece{"int", fg(kDataType)}));
  // A fresh call starts outside any comment, so the closing text alone is not coloured as a
  // comment.
  EXPECT_EQ(pieces_of(highlight_code("still */", "c"))[0].front().style, fg(kNormal));
}

TEST(HighlightCode, PlainTextFallBack) {
  struct Case {
    std::string code;
    std::optional<std::string_view> language;
    Lines expected;
  };
  const Case cases[] = {
      {"a <b>\n  c", std::nullopt, {{{"a <b>", fg(kNormal)}}, {{"  c", fg(kNormal)}}}},
      {"x = 1", "", {{{"x = 1", fg(kNormal)}}}},
      {"x = 1", "no-such-language", {{{"x = 1", fg(kNormal)}}}},
      // One line per piece cut at line feeds, the final empty one kept.
      {"", "json", {{}}},
      {"a\n", std::nullopt, {{{"a", fg(kNormal)}}, {}}},
      {"\n\n", "c", {{}, {}, {}}},
  };
  // An empty language and an unknown name act like no language: each line is one normal-coloured
  // piece, and markup-like text such as <b> is left alone.
  for (const Case& c : cases) EXPECT_EQ(pieces_of(highlight_code(c.code, c.language)), c.expected) << c.code;
}

TEST(HighlightCode, ConcurrentFirstUseLoadsOnce) {
  const std::string code = "{\"k\": [1, 2]}\n// x";
  std::vector<Lines> results(4);
  std::vector<std::thread> threads;
  for (Lines& result : results) {
    // Each thread writes only its own result slot, so the threads share nothing but the code
    // string and whatever highlight_code sets up on first use.
    threads.emplace_back([&result, &code] { result = pieces_of(highlight_code(code, "json")); });
  }
  for (std::thread& t : threads) t.join();
  for (const Lines& result : results) EXPECT_EQ(result, results[0]);
  // The results must also really be highlighted: the key, the second piece of the first line,
  // carries the data-type colour rather than the plain fallback.
  EXPECT_EQ(results[0][0][1], (Piece{"\"k\"", fg(kDataType)}));
}

}  // namespace
}  // namespace dyx::highlight
