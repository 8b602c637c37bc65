/*
 * Fills an area with a faint lattice of dots. Every eighth cell of a row gets a dot, each row is
 * shifted one column from the row above, and the tick shifts the whole pattern; the rows go into
 * one dim, dark-grey paragraph.
 */
#include "visuals/ambient_bg.hpp"

#include <string>
#include <vector>

#include "tui/paragraph.hpp"

namespace dyx::visuals {
namespace {

constexpr uint64_t kSpacing = 8;
constexpr std::string_view kDot = "·";

}  // namespace

void draw_ambient_bg(tui::Frame& frame, tui::Rect area, uint64_t tick) {
  if (area.empty()) return;
  std::vector<tui::Line> lines;
  lines.reserve(area.height);
  for (uint16_t r = 0; r < area.height; ++r) {
    // Only the sum modulo the spacing matters, so the tick cannot overflow it.
    const uint64_t phase = (tick % kSpacing + r) % kSpacing;
    std::string row;
    // The dot is several bytes in UTF-8, so this reserves enough for a row of nothing but dots.
    row.reserve(std::size_t(area.width) * kDot.size());
    for (uint16_t c = 0; c < area.width; ++c) {
      // Tick 0: row 0 has dots at columns 0, 8 and 16, row 1 at 7 and 15. Tick 1 moves row 0's
      // dots to 7 and 15, one column left.
      if ((phase + c) % kSpacing == 0) {
        row += kDot;
      } else {
        row += ' ';
      }
    }
    lines.emplace_back(std::move(row));
  }
  const auto style = tui::Style{}.with_fg(tui::colors::DarkGray).dim();
  frame.render_widget(tui::Paragraph(std::move(lines)).style(style), area);
}

}  // namespace dyx::visuals
