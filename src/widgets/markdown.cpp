// Placeholder: the document shown as plain text, until the Markdown rendering lands.
#include "widgets/markdown.hpp"

#include "platform/files.hpp"
#include "platform/line_text.hpp"
#include "tui/block.hpp"
#include "tui/frame.hpp"
#include "tui/paragraph.hpp"

namespace dyx::widgets {

std::unique_ptr<MarkdownWidget> MarkdownWidget::from_text(std::string title, std::string_view text) {
  return std::unique_ptr<MarkdownWidget>(new MarkdownWidget(std::move(title), std::string(text)));
}

std::unique_ptr<MarkdownWidget> MarkdownWidget::from_path(std::string title, const std::string& path) {
  auto text = platform::read_text_file(path, platform::kMarkdownFileMaxBytes);
  return from_text(std::move(title), text ? *text : "# Error\nFailed to read file: " + path);
}

void MarkdownWidget::render(tui::Frame& frame, tui::Rect area, bool, uint64_t) {
  std::vector<tui::Line> lines;
  for (std::string_view line : platform::split_lines(text_)) lines.emplace_back(std::string(line));
  auto block = tui::Block().borders(tui::Borders::All).title(title_);
  frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)), area);
}

state::Effects MarkdownWidget::on_key(tui::KeyCode) { return {}; }

}  // namespace dyx::widgets
