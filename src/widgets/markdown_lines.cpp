/*
 * Turns Markdown text into styled display lines in one pass, without colouring any code. The
 * Builder tracks whether it is inside a fence and collects the code lines joined by line feeds. A
 * closing fence writes that code out as plain lines and records a block with its first line, line
 * count and language for later colouring. highlight_block does that later colouring, keeping
 * overlong lines out of the highlighter.
 */
#include "widgets/markdown_lines.hpp"

#include <algorithm>
#include <utility>

#include "highlight/highlight_code.hpp"
#include "platform/line_text.hpp"

namespace dyx::widgets {
namespace {

constexpr std::string_view kFence = "```";
constexpr tui::Style kFenceStyle = tui::Style{}.with_fg(tui::colors::DarkGray);
constexpr tui::Style kHeadingStyle = tui::Style{}.bold();

bool is_heading(std::string_view line) {
  // Only one to three hashes followed by a blank make a heading; "#title" and "#### x" stay plain.
  return line.starts_with("# ") || line.starts_with("## ") || line.starts_with("### ");
}

std::string_view trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const size_t begin = s.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(kBlanks) - begin + 1);
}

// The word after the backticks of an opening fence, if any.
std::optional<std::string> fence_language(std::string_view fence) {
  while (fence.starts_with(kFence)) fence.remove_prefix(kFence.size());
  fence = trim(fence);
  if (fence.empty()) return std::nullopt;
  return std::string(fence);
}

class Builder {
 public:
  void add(std::string_view line) {
    while (line.ends_with('\r')) line.remove_suffix(1);
    const bool fence = line.starts_with(kFence);
    // Inside a block, any line starting with three backticks closes it, whatever follows them.
    if (fence && in_code_) {
      flush_code();
      doc_.lines.push_back(tui::Line::styled(std::string(line), kFenceStyle));
      in_code_ = false;
    } else if (fence) {
      language_ = fence_language(line);
      doc_.lines.push_back(tui::Line::styled(std::string(line), kFenceStyle));
      in_code_ = true;
    } else if (in_code_) {
      if (has_code_) code_ += '\n';
      code_ += line;
      has_code_ = true;
    } else if (is_heading(line)) {
      doc_.lines.push_back(tui::Line::styled(std::string(line), kHeadingStyle));
    } else {
      doc_.lines.emplace_back(std::string(line));
    }
  }

  MarkdownDocument finish() && {
    // An unclosed block at the end is written only if it had a line; an empty one leaves just its
    // opening fence.
    if (in_code_ && has_code_) flush_code();
    return std::move(doc_);
  }

 private:
  // The code goes in plain now and is coloured later; an empty block still gives one empty line.
  void flush_code() {
    // first_line is the index the first code line will take; line_count is filled in once the
    // lines are pushed.
    CodeBlock block{doc_.lines.size(), 0, std::move(code_), std::move(language_)};
    for (std::string_view piece : highlight::code_lines(block.code)) doc_.lines.emplace_back(std::string(piece));
    block.line_count = doc_.lines.size() - block.first_line;
    doc_.blocks.push_back(std::move(block));
    code_.clear();
    has_code_ = false;
    language_.reset();
  }

  MarkdownDocument doc_;
  bool in_code_ = false;
  // The block's lines joined by line feeds; has_code_ tells one empty line from none.
  std::string code_;
  bool has_code_ = false;
  std::optional<std::string> language_;
};

}  // namespace

MarkdownDocument prepare_markdown(std::string_view text) {
  Builder builder;
  for (std::string_view line : platform::split_lines(text)) builder.add(line);
  return std::move(builder).finish();
}

std::vector<tui::Line> highlight_block(const CodeBlock& block) {
  const std::vector<std::string_view> pieces = highlight::code_lines(block.code);
  const auto too_long = [](std::string_view piece) { return piece.size() > kMaxHighlightedLine; };
  // When no line is longer than kMaxHighlightedLine, the code goes to the highlighter unchanged.
  if (std::none_of(pieces.begin(), pieces.end(), too_long)) {
    return highlight::highlight_code(block.code, block.language);
  }
  // Long lines go to the highlighter empty, so the state carried across lines stays in step, and come back plain.
  std::string masked;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) masked += '\n';
    if (!too_long(pieces[i])) masked += pieces[i];
  }
  std::vector<tui::Line> lines = highlight::highlight_code(masked, block.language);
  // Bounded by both sizes, so if the highlighter returns fewer lines than pieces, no index goes
  // past its result.
  for (size_t i = 0; i < pieces.size() && i < lines.size(); ++i) {
    if (too_long(pieces[i])) lines[i] = tui::Line(std::string(pieces[i]));
  }
  return lines;
}

}  // namespace dyx::widgets
