#include "widgets/json_viewer.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/frame.hpp"
#include "tui/paragraph.hpp"
#include "tui/style.hpp"
#include "tui/text.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::widgets {
namespace {

using tui::KeyCode;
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
};

struct BoxView {
  std::string title;
  tui::Style border;
  bool keep_indent = false;
};

struct Scrolled {
  size_t scroll = 0;
  size_t row_count = 0;
};

// Draws the text word-wrapped in a bordered box from row `scroll`, lowered to the last useful offset. Only the
// rows in the box are wrapped, so the cost follows the box, not the text or the offset.
Scrolled draw_text_box(tui::Frame& frame, tui::Rect area, const BoxView& view, const BoxText& text,
                       tui::TextRowsCache& cache, size_t scroll) {
  const bool trim = !view.keep_indent;
  const tui::TextRowsCache::Key key{text.first_identity, text.second_identity, sat::sub<uint16_t>(area.width, 2),
                                    trim};
  const TextRows& rows = cache.get(key, text.line_count, text.line_at);
  scroll = std::min(scroll, sat::sub<size_t>(rows.total_rows(), viewport_of(area)));

  tui::Block block = tui::Block{}.borders(tui::Borders::All).title(view.title).border_style(view.border);
  const tui::Rect inner = block.inner(area);
  std::vector<tui::Line> lines;
  uint16_t skip = 0;
  if (!inner.empty()) {
    const TextRows::Window window = rows.window(scroll, inner.height, text.line_at);
    skip = window.skip;
    for (const TextRows::Piece& piece : window.pieces) {
      const std::string_view line = text.line_at(piece.line).substr(piece.begin, piece.end - piece.begin);
      lines.push_back(tui::Line::styled(std::string(line), text.style_at(piece.line)));
    }
  }
  frame.render_widget(tui::Paragraph(std::move(lines)).block(std::move(block)).wrap(tui::Wrap{trim}).scroll(skip),
                      area);
  return {scroll, rows.total_rows()};
}

}  // namespace

std::unique_ptr<JsonViewerWidget> JsonViewerWidget::from_text(std::string title, std::string text) {
  return std::unique_ptr<JsonViewerWidget>(new JsonViewerWidget(std::move(title), std::move(text)));
}

void JsonViewerWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  viewport_height_ = viewport_of(area);
  const BoxText text{text_.identity(), 0, text_.line_count(), [this](size_t i) { return text_.line(i); }};
  const Scrolled drawn =
      draw_text_box(frame, area, BoxView{title_, focused ? kFocusBorder : tui::Style{}, wrap_}, text, rows_, scroll_);
  scroll_ = drawn.scroll;
  row_count_ = drawn.row_count;
}

state::Effects JsonViewerWidget::on_key(KeyCode key) {
  apply_text_box_key(key, scroll_, wrap_, row_count_.value_or(text_.line_count()), viewport_height_);
  return {};
}

void draw_json(tui::Frame& frame, tui::Rect area, state::AppState& state) {
  const platform::LineText* error = state.error_text ? &*state.error_text : nullptr;
  const platform::LineText* output = state.output_text ? &*state.output_text : nullptr;
  // Each line of the error in red (an empty error still takes its line), then a blank line, then the output.
  const size_t error_lines = error ? std::max<size_t>(1, error->line_count()) : 0;
  const size_t prefix = error ? error_lines + 1 : 0;
  BoxText text{identity_of(state.error_text), identity_of(state.output_text),
               prefix + (output ? output->line_count() : 0), [=](size_t i) -> std::string_view {
                 if (i < error_lines) return i < error->line_count() ? error->line(i) : std::string_view();
                 if (i < prefix) return {};
                 return output->line(i - prefix);
               }};
  text.style_at = [error_lines](size_t i) {
    return i < error_lines ? tui::Style{}.with_fg(tui::colors::Red) : tui::Style{};
  };
  state.output_view_height = viewport_of(area);
  const Scrolled drawn = draw_text_box(frame, area, BoxView{"JSON Output", kFocusBorder, state.output_wrap}, text,
                                       state.output_rows, state.output_scroll);
  state.output_scroll = drawn.scroll;
  state.output_row_count = drawn.row_count;
}

}  // namespace dyx::widgets
