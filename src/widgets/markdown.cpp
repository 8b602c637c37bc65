#include "widgets/markdown.hpp"

#include <algorithm>
#include <utility>

#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/frame.hpp"
#include "tui/paragraph.hpp"
#include "tui/wrap.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::widgets {
namespace {

using tui::KeyCode;

constexpr tui::Style kFocusBorder = tui::Style{}.with_fg(tui::colors::Orange);

size_t text_size(const tui::Line& line) {
  size_t size = 0;
  for (const tui::Span& span : line.spans) size += span.content.size();
  return size;
}

}  // namespace

MarkdownWidget::MarkdownWidget(std::string title, MarkdownDocument document)
    : title_(std::move(title)), lines_(std::move(document.lines)) {
  if (!document.blocks.empty()) colours_ = std::make_shared<CodeColours>(std::move(document.blocks));
}

MarkdownWidget::~MarkdownWidget() {
  if (colours_) colours_->abandon();
}

std::unique_ptr<MarkdownWidget> MarkdownWidget::from_text(std::string title, std::string_view text) {
  return std::unique_ptr<MarkdownWidget>(new MarkdownWidget(std::move(title), prepare_markdown(text)));
}

std::unique_ptr<MarkdownWidget> MarkdownWidget::unreadable(std::string title, const std::string& path) {
  return from_text(std::move(title), "# Error\nFailed to read file: " + path);
}

state::Effects MarkdownWidget::startup() const {
  if (!colours_) return {};
  return {state::effects::StartWorker{"highlight", [colours = colours_] {
                                        while (colours->colour_next()) {
                                        }
                                      }}};
}

void MarkdownWidget::take_colours() {
  for (CodeColours::Coloured& block : colours_->take()) {
    for (size_t i = 0; i < block.lines.size() && block.first_line + i < lines_.size(); ++i) {
      tui::Line& line = lines_[block.first_line + i];
      // A line the highlighter could not process comes back empty, and may take fewer rows.
      if (text_size(line) != text_size(block.lines[i])) rows_built_ = false;
      line = std::move(block.lines[i]);
    }
  }
}

void MarkdownWidget::index_rows(uint16_t width) {
  if (!rows_built_ || rows_width_ != width || rows_wrap_ != wrap_) {
    const bool trim = !wrap_;
    rows_ = tui::RowIndex::build(lines_.size(),
                                 [&](size_t i) { return tui::wrapped_row_count(lines_[i], width, trim); });
    rows_built_ = true;
    rows_width_ = width;
    rows_wrap_ = wrap_;
  }
}

size_t MarkdownWidget::row_count() const { return rows_built_ ? rows_.total_rows() : lines_.size(); }

void MarkdownWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  tui::Block block = tui::Block{}
                         .borders(tui::Borders::All)
                         .title(title_)
                         .border_style(focused ? kFocusBorder : tui::Style{});
  const tui::Rect inner = block.inner(area);
  viewport_height_ = sat::sub<uint16_t>(area.height, 2);
  if (colours_) take_colours();
  if (!inner.empty()) index_rows(inner.width);
  scroll_ = std::min(scroll_, sat::sub<size_t>(row_count(), viewport_height_));
  std::vector<tui::Line> shown;
  size_t row_in_line = 0;
  if (!inner.empty()) {
    const tui::RowIndex::Position top = rows_.locate(scroll_);
    row_in_line = top.row_in_line;
    if (colours_) colours_->show_from(top.line);
    // Every line takes at least one row, so the box never needs more lines than rows.
    const size_t end = std::min(lines_.size(), top.line + inner.height);
    shown.assign(lines_.begin() + static_cast<std::ptrdiff_t>(top.line),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
  }
  frame.render_widget(tui::Paragraph(std::move(shown))
                          .block(std::move(block))
                          .wrap(tui::Wrap{!wrap_})
                          .scroll(sat::u16(row_in_line)),
                      area);
}

state::Effects MarkdownWidget::on_key(KeyCode key) {
  apply_text_box_key(key, scroll_, wrap_, row_count(), viewport_height_);
  return {};
}

}  // namespace dyx::widgets
