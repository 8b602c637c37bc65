#include "widgets/markdown_lines.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "highlight/highlight_code.hpp"

namespace dyx::widgets {
namespace {

// A line as text with its kind: styles show as "bold|", "fence|" or "plain|"; code lines are compared with what
// the highlighter gives for the expected language.
std::string describe(const tui::Line& line) {
  std::string text;
  for (const tui::Span& span : line.spans) text += span.content;
  if (line.style == tui::Style{}.bold()) return "bold|" + text;
  if (line.style == tui::Style{}.with_fg(tui::colors::DarkGray)) return "fence|" + text;
  for (const tui::Span& span : line.spans) {
    if (span.style != tui::Style{}) {
      std::string styles;
      for (const tui::Span& s : line.spans) styles += s.style.fg ? std::to_string(s.style.fg->red()) + "." : "-.";
      return "code|" + text + "|" + styles;
    }
  }
  return "plain|" + text;
}

std::string code(std::string_view text, std::optional<std::string_view> language) {
  const auto lines = highlight::highlight_code(text, language);
  EXPECT_EQ(lines.size(), 1u);
  return describe(lines.at(0));
}

// The document as shown once every block is coloured.
std::vector<tui::Line> coloured(std::string_view text) {
  MarkdownDocument document = prepare_markdown(text);
  for (const CodeBlock& block : document.blocks) {
    std::vector<tui::Line> lines = highlight_block(block);
    EXPECT_EQ(lines.size(), block.line_count);
    std::move(lines.begin(), lines.end(), document.lines.begin() + std::ptrdiff_t(block.first_line));
  }
  return document.lines;
}

std::vector<std::string> describe_all(std::string_view text) {
  std::vector<std::string> out;
  for (const tui::Line& line : coloured(text)) out.push_back(describe(line));
  return out;
}

TEST(MarkdownLines, Rules) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"# Title\n\nplain", {"bold|# Title", "plain|", "plain|plain"}},
      {"## Two\n### Three\n#### Four\n#Tight\n#", {"bold|## Two", "bold|### Three", "plain|#### Four",
                                                  "plain|#Tight", "plain|#"}},
      {"```json\n{\"a\": 1}\n```", {"fence|```json", code("{\"a\": 1}", "json"), "fence|```"}},
      {"```  yaml  \nk: v\n```", {"fence|```  yaml  ", code("k: v", "yaml"), "fence|```"}},
      {"``````json\n1\n```", {"fence|``````json", code("1", "json"), "fence|```"}},
      {"```nonsense\nx\n```", {"fence|```nonsense", code("x", std::nullopt), "fence|```"}},
      // An empty block still shows one empty line.
      {"```\n```", {"fence|```", "plain|", "fence|```"}},
      // The language ends with its block.
      {"```json\n1\n```\n```\n1\n```",
       {"fence|```json", code("1", "json"), "fence|```", "fence|```", code("1", std::nullopt), "fence|```"}},
      // Inside a block only a fence means anything, and it closes whatever follows it.
      {"```\n# not a heading\n  ```\n``` trailing\nafter",
       {"fence|```", code("# not a heading", std::nullopt), code("  ```", std::nullopt), "fence|``` trailing",
        "plain|after"}},
      {"  ```\n# h", {"plain|  ```", "bold|# h"}},
      // The end of the text inside a block shows the code collected; right after a fence, nothing more.
      {"```python\nx = 1\n", {"fence|```python", code("x = 1", "python")}},
      {"text\n```rust", {"plain|text", "fence|```rust"}},
      {"```\n\n", {"fence|```", "plain|"}},
      {"a\r\r\nb\r\n\r\nc\r", {"plain|a", "plain|b", "plain|", "plain|c"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(describe_all(c.text), c.expected) << c.text;
}

// Prepared at once: every line in place, the code plain, each block knowing its lines.
TEST(MarkdownLines, PreparedCodeIsPlainUntilColoured) {
  const MarkdownDocument document = prepare_markdown("# T\n```json\n{}\n\n```\ntext\n```\n```");
  std::vector<std::string> lines;
  for (const tui::Line& line : document.lines) lines.push_back(describe(line));
  EXPECT_EQ(lines, (std::vector<std::string>{"bold|# T", "fence|```json", "plain|{}", "plain|", "fence|```",
                                             "plain|text", "fence|```", "plain|", "fence|```"}));
  ASSERT_EQ(document.blocks.size(), 2u);
  EXPECT_EQ(document.blocks[0].first_line, 2u);
  EXPECT_EQ(document.blocks[0].line_count, 2u);
  EXPECT_EQ(document.blocks[0].code, "{}\n");
  EXPECT_EQ(document.blocks[0].language, "json");
  EXPECT_EQ(document.blocks[1].first_line, 7u);
  EXPECT_EQ(document.blocks[1].line_count, 1u);
  EXPECT_EQ(document.blocks[1].language, std::nullopt);
}

// The highlighter needs time growing with the square of a line's length: longer lines stay plain, the lines
// around them are coloured with the state carried past them.
TEST(MarkdownLines, LinesBeyondTheBoundStayPlain) {
  const std::string longest = "\"" + std::string(kMaxHighlightedLine - 3, 'x') + "\",";
  const std::string too_long = "\"" + std::string(kMaxHighlightedLine - 2, 'x') + "\",";
  const CodeBlock block{0, 4, "[1,\n" + longest + "\n" + too_long + "\n2]", "json"};
  const std::vector<tui::Line> lines = highlight_block(block);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(describe(lines[1]).starts_with("code|\"xxx")) << "a line of the bound is coloured";
  ASSERT_EQ(lines[2].spans.size(), 1u);
  EXPECT_EQ(lines[2].spans[0].content, too_long);
  EXPECT_EQ(lines[2].spans[0].style, tui::Style{});
  EXPECT_TRUE(describe(lines[3]).starts_with("code|2]"));
}

}  // namespace
}  // namespace dyx::widgets
