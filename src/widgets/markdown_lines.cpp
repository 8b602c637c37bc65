#include "widgets/markdown_lines.hpp"

#include <optional>
#include <string>

#include "highlight/highlight_code.hpp"
#include "platform/line_text.hpp"

namespace dyx::widgets {
namespace {

constexpr std::string_view kFence = "```";
constexpr tui::Style kFenceStyle = tui::Style{}.with_fg(tui::colors::DarkGray);
constexpr tui::Style kHeadingStyle = tui::Style{}.bold();

bool is_heading(std::string_view line) {
  return line.starts_with("# ") || line.starts_with("## ") || line.starts_with("### ");
}

std::string_view trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const size_t begin = s.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(kBlanks) - begin + 1);
}

// The word after the backticks of an opening fence, if any.
std::optional<std::string_view> fence_language(std::string_view fence) {
  while (fence.starts_with(kFence)) fence.remove_prefix(kFence.size());
  fence = trim(fence);
  if (fence.empty()) return std::nullopt;
  return fence;
}

class Builder {
 public:
  void add(std::string_view line) {
    while (line.ends_with('\r')) line.remove_suffix(1);
    const bool fence = line.starts_with(kFence);
    if (fence && in_code_) {
      flush_code();
      lines_.push_back(tui::Line::styled(std::string(line), kFenceStyle));
      in_code_ = false;
    } else if (fence) {
      language_ = fence_language(line);
      lines_.push_back(tui::Line::styled(std::string(line), kFenceStyle));
      in_code_ = true;
    } else if (in_code_) {
      if (has_code_) code_ += '\n';
      code_ += line;
      has_code_ = true;
    } else if (is_heading(line)) {
      lines_.push_back(tui::Line::styled(std::string(line), kHeadingStyle));
    } else {
      lines_.emplace_back(std::string(line));
    }
  }

  std::vector<tui::Line> finish() && {
    if (in_code_ && has_code_) flush_code();
    return std::move(lines_);
  }

 private:
  // An empty block still gives one empty line.
  void flush_code() {
    for (tui::Line& line : highlight::highlight_code(code_, language_)) lines_.push_back(std::move(line));
    code_.clear();
    has_code_ = false;
    language_.reset();
  }

  std::vector<tui::Line> lines_;
  bool in_code_ = false;
  // The block's lines joined by line feeds; has_code_ tells one empty line from none.
  std::string code_;
  bool has_code_ = false;
  // Points into the text being built from.
  std::optional<std::string_view> language_;
};

}  // namespace

std::vector<tui::Line> markdown_lines(std::string_view text) {
  Builder builder;
  for (std::string_view line : platform::split_lines(text)) builder.add(line);
  return std::move(builder).finish();
}

}  // namespace dyx::widgets
