#include "widgets/split_panes.hpp"

#include "platform/line_text.hpp"
#include "tui/block.hpp"
#include "tui/layout.hpp"
#include "tui/paragraph.hpp"

namespace dyx::widgets {
namespace {

std::vector<tui::Line> pane_lines(const state::PaneData& data) {
  std::vector<tui::Line> lines;
  if (data.error) {
    lines.push_back(tui::Line::styled(*data.error, tui::Style{}.with_fg(tui::colors::Red)));
    lines.emplace_back("");
  }
  if (data.text) {
    for (std::string_view line : platform::split_lines(*data.text)) lines.emplace_back(std::string(line));
  }
  return lines;
}

void draw_pane(tui::Frame& frame, tui::Rect area, SubPane pane, bool focused) {
  tui::Style border = focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  auto block = tui::Block().borders(tui::Borders::All).title(std::string(pane.title)).border_style(border);
  frame.render_widget(tui::Paragraph(pane_lines(*pane.data)).block(std::move(block)), area);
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
