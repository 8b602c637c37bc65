/*
 * Draws the loading placeholder: a bordered, titled box with an orange border when focused,
 * holding one line with a spinner frame and the loading text.
 */
#include "widgets/loading.hpp"

#include <utility>

#include "tui/block.hpp"
#include "tui/frame.hpp"
#include "tui/paragraph.hpp"
#include "widgets/spinner.hpp"

namespace dyx::widgets {

std::unique_ptr<LoadingWidget> LoadingWidget::titled(std::string title) {
  return std::unique_ptr<LoadingWidget>(new LoadingWidget(std::move(title)));
}

void LoadingWidget::render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) {
  const tui::Style border = focused ? tui::Style{}.with_fg(tui::colors::Orange) : tui::Style{};
  auto block = tui::Block().borders(tui::Borders::All).title(title_).border_style(border);
  // The tick picks the spinner frame, so the line changes as ticks advance.
  const std::string line = std::string(spinner_frame(tick)) + " " + kLoadingText;
  frame.render_widget(tui::Paragraph({tui::Line(line)}).block(std::move(block)), area);
}

}  // namespace dyx::widgets
