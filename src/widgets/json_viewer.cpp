#include "widgets/json_viewer.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/error_look.hpp"
#include "tui/frame.hpp"
#include "tui/paragraph.hpp"
#include "tui/search_marks.hpp"
#include "tui/style.hpp"
#include "tui/text.hpp"
#include "widgets/prompt_row.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::widgets {
namespace {

using tui::TextRows;

constexpr tui::Style kFocusBorder = tui::Style{}.with_fg(tui::colors::Orange);

// Inner height of a bordered box.
uint16_t viewport_of(tui::Rect area) { return sat::sub<uint16_t>(area.height, 2); }

uint64_t identity_of(const std::optional<platform::LineText>& text) { return text ? text->identity() : 0; }

// A text shown in a bordered, scrolled box: its lines, their styles, and the identities of the texts they come
// from, which say when the wrapped rows must be found again.
struct BoxText {
  uint64_t first_identity = 0;
  uint64_t second_identity = 0;
  size_t line_count = 0;
  TextRows::LineAt line_at;
  std::function<tui::Style(size_t)> style_at = [](size_t) { return tui::Style{}; };
  // Line 0 of the searched text is this line of the box.
  size_t searched_from = 0;
};

struct BoxLook {
  std::string title;
  tui::Style border;
};

// Draws the text word-wrapped in a bordered box from the scroll's offset (moved to a match to reveal), lowered to
// the last useful one, and records the box's rows in the scroll. Only the rows in the box are wrapped and marked,
// so the cost follows the box, not the text or the offset.
void draw_text_box(tui::Frame& frame, tui::Rect area, const BoxLook& look, const BoxText& text,
                   tui::TextRowsCache& cache, state::TextView& view) {
  tui::ScrollState& scroll = view.scroll;
  const bool trim = !view.wrap;
  const tui::TextRowsCache::Key key{text.first_identity, text.second_identity, sat::sub<uint16_t>(area.width, 2),
                                    trim};
  const TextRows& rows = cache.get(key, text.line_count, text.line_at);
  scroll.count = rows.total_rows();
  scroll.viewport = viewport_of(area);
  if (view.reveal) {
    scroll.offset = rows.row_of(text.searched_from + view.reveal->line, view.reveal->begin, text.line_at);
    view.reveal.reset();
  }
  scroll.offset = std::min(scroll.offset, scroll.max_offset());

  tui::Block block = tui::Block{}.borders(tui::Borders::All).title(look.title).border_style(look.border);
  const tui::Rect inner = block.inner(area);
  std::vector<tui::Line> lines;
  uint16_t skip = 0;
  if (!inner.empty()) {
    const TextRows::Window window = rows.window(scroll.offset, inner.height, text.line_at);
    skip = window.skip;
    if (!window.pieces.empty()) view.top_line = sat::sub<size_t>(window.pieces.front().line, text.searched_from);
    const tui::TextSearch& search = view.search.search();
    for (const TextRows::Piece& piece : window.pieces) {
      const std::string_view line = text.line_at(piece.line).substr(piece.begin, piece.end - piece.begin);
      tui::Line shown = tui::Line::styled(std::string(line), text.style_at(piece.line));
      if (piece.line >= text.searched_from) {
        shown = tui::mark_matches(shown, piece.line - text.searched_from, search, piece.begin);
      }
      lines.push_back(std::move(shown));
    }
  }
  frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)).wrap(tui::Wrap{trim}).scroll(skip),
                      area);
  view.search.render_prompt(prompt_row(area), frame.buffer());
}

}  // namespace

std::unique_ptr<JsonViewerWidget> JsonViewerWidget::from_text(std::string title, std::string text) {
  return std::unique_ptr<JsonViewerWidget>(new JsonViewerWidget(std::move(title), std::move(text)));
}

JsonViewerWidget::JsonViewerWidget(std::string title, std::string text)
    : title_(std::move(title)), text_(std::move(text)) {
  // Until the first drawing counts the rows, End goes by the lines of the text.
  view_.scroll.count = text_.line_count();
}

void JsonViewerWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  const BoxText text{text_.identity(), 0, text_.line_count(), [this](size_t i) { return text_.line(i); }};
  draw_text_box(frame, area, BoxLook{title_, focused ? kFocusBorder : tui::Style{}}, text, rows_, view_);
}

void draw_titled_text(tui::Frame& frame, tui::Rect area, std::string title, const platform::LineText& text,
                      state::TextView& view, tui::TextRowsCache& rows) {
  const BoxText box{text.identity(), 0, text.line_count(), [&text](size_t i) { return text.line(i); }};
  draw_text_box(frame, area, BoxLook{std::move(title), kFocusBorder}, box, rows, view);
}

void draw_json(tui::Frame& frame, tui::Rect area, OutputTexts texts, state::TextView& view, tui::TextRowsCache& rows) {
  const platform::LineText* error = texts.error ? &*texts.error : nullptr;
  const platform::LineText* output = texts.output ? &*texts.output : nullptr;
  // Each line of the error in red (an empty error still takes its line), then a blank line, then the output.
  const size_t error_lines = error ? std::max<size_t>(1, error->line_count()) : 0;
  const size_t prefix = error ? error_lines + 1 : 0;
  const auto error_line = [error](size_t i) { return i < error->line_count() ? error->line(i) : std::string_view(); };
  // Without colours the error's lines carry their mark, in a copy: an error is a few lines.
  std::vector<std::string> marked;
  if (!frame.colors()) {
    for (size_t i = 0; i < error_lines; ++i) marked.push_back(tui::error_text(error_line(i), false));
  }
  BoxText text{identity_of(texts.error), identity_of(texts.output),
               prefix + (output ? output->line_count() : 0), [&, output](size_t i) -> std::string_view {
                 if (i < error_lines) return marked.empty() ? error_line(i) : std::string_view(marked[i]);
                 if (i < prefix) return {};
                 return output->line(i - prefix);
               }};
  text.style_at = [error_lines](size_t i) { return i < error_lines ? tui::kErrorStyle : tui::Style{}; };
  text.searched_from = prefix;
  draw_text_box(frame, area, BoxLook{"JSON Output", kFocusBorder}, text, rows, view);
}

}  // namespace dyx::widgets
