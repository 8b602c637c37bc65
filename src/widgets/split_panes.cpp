/*
 * Lays out a panel's two boxed panes and draws an error above a pane's widget. split_by_panel
 * divides the area by the ratio's percentage shares. Each pane is then boxed, and its lines are
 * built to fit the box's inner rows and columns, so nothing beyond the visible rows is produced.
 * The error comes first, then the text, then a loading note, each added only while rows remain.
 */
#include "widgets/split_panes.hpp"

#include <algorithm>

#include "platform/line_text.hpp"
#include "tui/block.hpp"
#include "tui/error_look.hpp"
#include "tui/layout.hpp"
#include "tui/paragraph.hpp"
#include "tui/unicode.hpp"
#include "widgets/loading.hpp"

namespace dyx::widgets {
namespace {

tui::Line cut_line(std::string_view line, uint16_t columns, tui::Style style) {
  return tui::Line::styled(std::string(tui::visible_prefix(line, columns)), style);
}

// The lines that fit `rows` rows, each cut to what `columns` cells show: each line of the error in red, a blank
// line, then the text, or the loading note.
std::vector<tui::Line> pane_lines(const state::PaneData& data, size_t rows, uint16_t columns, bool colors) {
  std::vector<tui::Line> lines;
  if (data.error) {
    // The blank line is added even when the error has filled every row, so the list can hold one
    // line more than rows.
    lines = error_lines(*data.error, rows, columns, colors);
    lines.emplace_back();
  }
  if (data.text && lines.size() < rows) {
    // Only as many text lines as rows remain are taken; e.g. 10 rows with 3 error lines and the
    // blank leave 6 for text.
    for (std::string_view line : platform::first_lines(*data.text, rows - lines.size())) {
      lines.push_back(cut_line(line, columns, tui::Style{}));
    }
  }
  if (data.loading && lines.size() < rows) {
    // The loading note shows only if a row is left after any error and text.
    lines.push_back(cut_line(kLoadingText, columns, tui::Style{}.with_fg(tui::colors::DarkGray)));
  }
  return lines;
}

void draw_pane(tui::Frame& frame, tui::Rect area, SubPane pane, bool focused) {
  tui::Style border = focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  auto block = tui::Block().borders(tui::Borders::All).title(std::string(pane.title)).border_style(border);
  const tui::Rect inner = block.inner(area);
  frame.render_widget(
      tui::Paragraph(pane_lines(*pane.data, inner.height, inner.width, frame.colors())).block(std::move(block)), area);
}

}  // namespace

std::vector<tui::Line> error_lines(std::string_view error, size_t rows, uint16_t columns, bool colors) {
  std::vector<tui::Line> lines;
  for (std::string_view line : platform::first_lines(error, rows)) {
    lines.push_back(cut_line(tui::error_text(line, colors), columns, tui::kErrorStyle));
  }
  // An empty error still gives one row, built from error_text of an empty string.
  if (lines.empty()) lines.push_back(cut_line(tui::error_text({}, colors), columns, tui::kErrorStyle));
  return lines;
}

void draw_error_over(tui::Frame& frame, tui::Rect area, std::string_view error, state::Widget& widget, bool focused,
                     uint64_t tick) {
  // A third of the pane at most, and always one row.
  const size_t room = std::max<size_t>(1, area.height / 3);
  // An error shorter than the room takes only its own rows, and an empty error still takes one.
  const size_t rows = std::max<size_t>(1, platform::first_lines(error, room).size());
  const auto parts = tui::split(area, tui::Direction::Vertical,
                                {tui::Constraint::length(uint16_t(rows)), tui::Constraint::min(0)});
  frame.render_widget(tui::Paragraph(error_lines(error, rows, parts[0].width, frame.colors())), parts[0]);
  // The widget renders into the remaining rows with its own focus and tick.
  widget.render(frame, parts[1], focused, tick);
}

std::array<tui::Rect, 2> split_by_panel(tui::Rect area, model::PanelLayout layout, model::PanelRatio ratio) {
  const auto shares = model::ratio_shares(ratio);
  // Vertical stacks the two parts one above the other; any other layout places them side by side.
  const auto direction =
      layout == model::PanelLayout::Vertical ? tui::Direction::Vertical : tui::Direction::Horizontal;
  const auto parts = tui::split(area, direction,
                                {tui::Constraint::percentage(shares.first), tui::Constraint::percentage(shares.second)});
  return {parts[0], parts[1]};
}

void draw_split_panes(tui::Frame& frame, tui::Rect area, SubPane a, SubPane b, model::PanelLayout layout,
                      model::PanelRatio ratio, bool focus_b) {
  const auto parts = split_by_panel(area, layout, ratio);
  // Exactly one pane is drawn focused, the one chosen by focus_b.
  draw_pane(frame, parts[0], a, !focus_b);
  draw_pane(frame, parts[1], b, focus_b);
}

}  // namespace dyx::widgets
