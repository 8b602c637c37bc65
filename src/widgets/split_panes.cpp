#include "widgets/split_panes.hpp"

#include "platform/line_text.hpp"
#include "tui/block.hpp"
#include "tui/layout.hpp"
#include "tui/paragraph.hpp"
#include "tui/unicode.hpp"
#include "widgets/loading.hpp"

namespace dyx::widgets {
namespace {

// The lines that fit `rows` rows, each cut to what `columns` cells show: each line of the error in red, a blank
// line, then the text.
std::vector<tui::Line> pane_lines(const state::PaneData& data, size_t rows, uint16_t columns) {
  std::vector<tui::Line> lines;
  const auto add = [&](std::string_view line, tui::Style style) {
    lines.push_back(tui::Line::styled(std::string(tui::visible_prefix(line, columns)), style));
  };
  if (data.error) {
    const auto error_lines = platform::first_lines(*data.error, rows);
    for (std::string_view line : error_lines) add(line, tui::Style{}.with_fg(tui::colors::Red));
    if (error_lines.empty()) add({}, tui::Style{}.with_fg(tui::colors::Red));
    add({}, tui::Style{});
  }
  if (data.text && lines.size() < rows) {
    for (std::string_view line : platform::first_lines(*data.text, rows - lines.size())) add(line, tui::Style{});
  }
  if (data.loading && lines.size() < rows) add(kLoadingText, tui::Style{}.with_fg(tui::colors::DarkGray));
  return lines;
}

void draw_pane(tui::Frame& frame, tui::Rect area, SubPane pane, bool focused) {
  tui::Style border = focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  auto block = tui::Block().borders(tui::Borders::All).title(std::string(pane.title)).border_style(border);
  const tui::Rect inner = block.inner(area);
  frame.render_widget(tui::Paragraph(pane_lines(*pane.data, inner.height, inner.width)).block(std::move(block)), area);
}

}  // namespace

std::array<tui::Rect, 2> split_by_panel(tui::Rect area, model::PanelLayout layout, model::PanelRatio ratio) {
  const auto shares = model::ratio_shares(ratio);
  const auto direction =
      layout == model::PanelLayout::Vertical ? tui::Direction::Vertical : tui::Direction::Horizontal;
  const auto parts = tui::split(area, direction,
                                {tui::Constraint::percentage(shares.first), tui::Constraint::percentage(shares.second)});
  return {parts[0], parts[1]};
}

void draw_split_panes(tui::Frame& frame, tui::Rect area, SubPane a, SubPane b, model::PanelLayout layout,
                      model::PanelRatio ratio, bool focus_b) {
  const auto parts = split_by_panel(area, layout, ratio);
  draw_pane(frame, parts[0], a, !focus_b);
  draw_pane(frame, parts[1], b, focus_b);
}

}  // namespace dyx::widgets
