#pragma once
// The Markdown subset shown in panes: "#", "##" and "###" headings in bold, fenced code blocks with their fences in
// dark grey, everything else as written. A document is prepared cheaply, its code plain; the code blocks are
// coloured apart, one by one, off the main thread.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/text.hpp"

namespace dyx::widgets {

// Code lines longer than this stay plain: the highlighter's cost grows with the square of a line's length.
inline constexpr size_t kMaxHighlightedLine = 4096;

// One fenced block's code and where its lines are in the document.
struct CodeBlock {
  size_t first_line = 0;
  size_t line_count = 0;
  // Its lines joined by line feeds.
  std::string code;
  std::optional<std::string> language;
};

struct MarkdownDocument {
  // One styled line per shown source line; code lines are plain.
  std::vector<tui::Line> lines;
  // In document order.
  std::vector<CodeBlock> blocks;
};

// A block left open at the end still shows its code; an open fence with nothing after it shows only the fence.
MarkdownDocument prepare_markdown(std::string_view text);

// The block's lines in colour, one per code line (an empty block gives one empty line). Blocks on the main thread
// never come here.
std::vector<tui::Line> highlight_block(const CodeBlock& block);

}  // namespace dyx::widgets
