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
#include "tui/wrap.hpp"

namespace dyx::widgets {
namespace {

using tui::KeyCode;
using Kind = tui::KeyCode::Kind;

constexpr tui::Style kFocusBorder = tui::Style{}.with_fg(tui::colors::Orange);

// Inner height of a bordered box.
uint16_t viewport_of(tui::Rect area) { return sat::sub<uint16_t>(area.height, 2); }

// The clamp counts source lines, so wrapped rows of a long text may stay below the box at the largest offset.
uint16_t clamp_scroll(uint16_t scroll, size_t line_count, uint16_t viewport) {
  return std::min(scroll, sat::sub(sat::u16(line_count), viewport));
}

struct TextBox {
  std::string title;
  tui::Style border;
  uint16_t scroll;  // displayed rows
  bool keep_indent;
};

// Draws `count` lines, given one at a time by line_at(i), word-wrapped in a bordered box. Only the lines that
// can reach the box are built: whole lines above the offset are skipped by their row count, and lines stop
// once the box is full, so the cost follows the offset and the box, not the text.
template <class LineAt>
void draw_text_box(tui::Frame& frame, tui::Rect area, const TextBox& box, size_t count, LineAt line_at) {
  tui::Block block = tui::Block{}.borders(tui::Borders::All).title(box.title).border_style(box.border);
  const tui::Rect inner = block.inner(area);
  const bool trim = !box.keep_indent;
  std::vector<tui::Line> lines;
  uint32_t skip = box.scroll;
  if (!inner.empty()) {
    size_t first = 0;
    for (; first < count; ++first) {
      tui::Line line = line_at(first);
      const uint32_t rows = tui::wrapped_row_count(line, inner.width, trim);
      if (rows > skip) {
        lines.push_back(std::move(line));
        break;
      }
      skip -= rows;
    }
    // Every line takes at least one row.
    const size_t end = std::min(count, first + inner.height);
    for (size_t i = first + 1; i < end; ++i) lines.push_back(line_at(i));
  }
  frame.render_widget(tui::Paragraph(std::move(lines))
                          .block(std::move(block))
                          .wrap(tui::Wrap{trim})
                          .scroll(static_cast<uint16_t>(skip)),
                      area);
}

}  // namespace

std::unique_ptr<JsonViewerWidget> JsonViewerWidget::from_text(std::string title, std::string text) {
  return std::unique_ptr<JsonViewerWidget>(new JsonViewerWidget(std::move(title), std::move(text)));
}

void JsonViewerWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t) {
  const size_t count = text_.line_count();
  viewport_height_ = viewport_of(area);
  scroll_ = clamp_scroll(scroll_, count, viewport_height_);
  draw_text_box(frame, area, TextBox{title_, focused ? kFocusBorder : tui::Style{}, scroll_, wrap_}, count,
                [this](size_t i) { return tui::Line(std::string(text_.line(i))); });
}

state::Effects JsonViewerWidget::on_key(KeyCode key) {
  switch (key.kind) {
    case Kind::Up: scroll_ = sat::sub<uint16_t>(scroll_, 1); break;
    case Kind::Down: scroll_ = sat::add<uint16_t>(scroll_, 1); break;
    case Kind::Home: scroll_ = 0; break;
    case Kind::End: scroll_ = sat::sub(sat::u16(text_.line_count()), viewport_height_); break;
    case Kind::PageUp: scroll_ = sat::sub(scroll_, viewport_height_); break;
    case Kind::PageDown: scroll_ = sat::add(scroll_, viewport_height_); break;
    case Kind::Char:
      if (key.ch == U'w' || key.ch == U'W') wrap_ = !wrap_;
      break;
    default: break;
  }
  return {};
}

void draw_json(tui::Frame& frame, tui::Rect area, state::AppState& state) {
  // The error takes a red line and a blank one above the text.
  const size_t prefix = state.error_text ? 2 : 0;
  const size_t count = prefix + (state.output_text ? state.output_text->line_count() : 0);
  state.output_view_height = viewport_of(area);
  state.output_line_count = sat::u16(count);
  state.output_scroll = clamp_scroll(state.output_scroll, count, state.output_view_height);
  const auto line_at = [&state, prefix](size_t i) {
    if (i == 0 && prefix) return tui::Line::styled(*state.error_text, tui::Style{}.with_fg(tui::colors::Red));
    if (i < prefix) return tui::Line();
    return tui::Line(std::string(state.output_text->line(i - prefix)));
  };
  draw_text_box(frame, area, TextBox{"JSON Output", kFocusBorder, state.output_scroll, state.output_wrap}, count,
                line_at);
}

}  // namespace dyx::widgets
