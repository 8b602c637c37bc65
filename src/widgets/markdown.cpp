/*
 * Shows a prepared Markdown document in a scrolled box while a worker colours its code blocks.
 * Each render first swaps in the blocks coloured since the last render. It rebuilds the row index
 * when the width, the wrap mode or a line's length has changed. It then moves to any match to
 * reveal, clamps the offset, and passes the paragraph only the lines from the top visible one,
 * with a row skip inside that first line. The colours object is shared with the worker, and the
 * destructor tells it to abandon its work.
 */
#include "widgets/markdown.hpp"

#include <algorithm>
#include <utility>

#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/frame.hpp"
#include "tui/paragraph.hpp"
#include "tui/search_marks.hpp"
#include "tui/wrap.hpp"
#include "widgets/prompt_row.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::widgets {
namespace {

constexpr tui::Style kFocusBorder = tui::Style{}.with_fg(tui::colors::Orange);

// Counts bytes across the spans; it is used only to tell whether a coloured line kept its text.
size_t text_size(const tui::Line& line) {
  size_t size = 0;
  for (const tui::Span& span : line.spans) size += span.content.size();
  return size;
}

}  // namespace

MarkdownWidget::MarkdownWidget(std::string title, std::string source, MarkdownDocument document)
    : title_(std::move(title)), source_(std::move(source)), lines_(std::move(document.lines)) {
  // A document without code blocks has nothing to colour, so it gets no colours object and startup
  // starts no worker.
  if (!document.blocks.empty()) colours_ = std::make_shared<CodeColours>(std::move(document.blocks));
  view_.wrap = true;
  // Until the first drawing counts the rows, End goes by the lines of the document.
  view_.scroll.count = lines_.size();
}

MarkdownWidget::~MarkdownWidget() {
  // The worker's lambda holds its own copy of the shared pointer, so the colours can outlive the
  // widget; abandon is called on them here.
  if (colours_) colours_->abandon();
}

std::unique_ptr<MarkdownWidget> MarkdownWidget::from_text(std::string title, std::string_view text) {
  return std::unique_ptr<MarkdownWidget>(
      new MarkdownWidget(std::move(title), std::string(text), prepare_markdown(text)));
}

std::unique_ptr<MarkdownWidget> MarkdownWidget::unreadable(std::string title, const std::string& path) {
  return from_text(std::move(title), "# Error\nFailed to read file: " + path);
}

state::Effects MarkdownWidget::startup() const {
  if (!colours_) return {};
  return {state::effects::StartWorker{"highlight", [colours = colours_] {
                                        // Colours one block after another until colour_next
                                        // reports nothing left.
                                        while (colours->colour_next()) {
                                        }
                                      }}};
}

void MarkdownWidget::take_colours() {
  for (CodeColours::Coloured& block : colours_->take()) {
    // Stops at the document's end, so a block reaching past lines_ is cut rather than written out
    // of range.
    for (size_t i = 0; i < block.lines.size() && block.first_line + i < lines_.size(); ++i) {
      tui::Line& line = lines_[block.first_line + i];
      // A line the highlighter could not process comes back empty, and may take fewer rows.
      if (text_size(line) != text_size(block.lines[i])) {
        // A changed text size can change the wrapped row count and the searchable text, so both
        // are rebuilt when next needed.
        rows_built_ = false;
        plain_.reset();
      }
      line = std::move(block.lines[i]);
    }
  }
}

void MarkdownWidget::keep_place(const state::TextView& shown) {
  view_.scroll.offset = shown.scroll.offset;
  view_.scroll.viewport = shown.scroll.viewport;
  view_.wrap = shown.wrap;
}

void MarkdownWidget::index_rows(uint16_t width) {
  // A resize from 80 to 60 columns, or a change of wrap mode, rebuilds the index; a frame with the
  // same width and mode reuses it.
  if (!rows_built_ || rows_width_ != width || rows_wrap_ != view_.wrap) {
    const bool trim = !view_.wrap;
    rows_ = tui::RowIndex::build(lines_.size(),
                                 [&](size_t i) { return tui::wrapped_row_count(lines_[i], width, trim); });
    rows_built_ = true;
    rows_width_ = width;
    rows_wrap_ = view_.wrap;
  }
  view_.scroll.count = rows_.total_rows();
}

const platform::LineText& MarkdownWidget::searched_text() const {
  if (!plain_) plain_ = tui::searchable_text(lines_);
  return *plain_;
}

void MarkdownWidget::reveal_match(uint16_t width) {
  if (!view_.reveal) return;
  const tui::SearchHit hit = *std::exchange(view_.reveal, std::nullopt);
  const platform::LineText& plain = searched_text();
  // A hit whose line is past the end of the searchable text is dropped without moving the window.
  if (hit.line >= plain.line_count()) return;
  // The offset is the first row of the hit's line plus the row within that line where the hit
  // starts, so a match deep in a long wrapped line comes into view.
  view_.scroll.offset =
      rows_.first_row(hit.line) + tui::wrapped_row_of(plain.line(hit.line), hit.begin, width, !view_.wrap);
}

void MarkdownWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  tui::Block block = tui::Block{}
                         .borders(tui::Borders::All)
                         .title(title_)
                         .border_style(focused ? kFocusBorder : tui::Style{});
  const tui::Rect inner = block.inner(area);
  tui::ScrollState& scroll = view_.scroll;
  // Set before clamping, so max_offset uses this frame's height.
  scroll.viewport = sat::sub<uint16_t>(area.height, 2);
  if (colours_) take_colours();
  if (!inner.empty()) {
    index_rows(inner.width);
    reveal_match(inner.width);
  }
  // Clamping after the reveal means a match near the end shows no lower than the last full window.
  scroll.offset = std::min(scroll.offset, scroll.max_offset());
  std::vector<tui::Line> shown;
  size_t row_in_line = 0;
  if (!inner.empty()) {
    const tui::RowIndex::Position top = rows_.locate(scroll.offset);
    row_in_line = top.row_in_line;
    // Tells the colours object which line is at the top, so blocks in view can be coloured first.
    if (colours_) colours_->show_from(top.line);
    // Every line takes at least one row, so the box never needs more lines than rows.
    const size_t end = std::min(lines_.size(), top.line + inner.height);
    view_.top_line = top.line;
    shown.reserve(end - top.line);
    // Line index i is also line i of the searchable text built from lines_, so matches line up
    // with their line.
    for (size_t i = top.line; i < end; ++i) shown.push_back(tui::mark_matches(lines_[i], i, view_.search.search()));
  }
  // The paragraph gets whole lines from top.line and skips row_in_line rows of the first one, so a
  // line cut by the window's top edge starts partway through.
  frame.render_widget(tui::Paragraph(std::move(shown))
                          .block(std::move(block))
                          .wrap(tui::Wrap{!view_.wrap})
                          .scroll(sat::u16(row_in_line)),
                      area);
  view_.search.render_prompt(prompt_row(area), frame.buffer());
}

}  // namespace dyx::widgets
