/*
 * Draws the key help as a centred box over whatever is already on screen. It finds the widest key,
 * pads every key to that width so the descriptions line up, and sizes the box to its widest line
 * and its line count. The box is then cut to the area, and its rows and window are written into
 * the caller's scroll state, so the offset the caller keeps never passes the last window.
 */
#include "widgets/help_overlay.hpp"

#include <algorithm>

#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/clear.hpp"
#include "tui/paragraph.hpp"
#include "tui/unicode.hpp"

namespace dyx::widgets {
namespace {

constexpr std::string_view kClose = "Any key closes this help.";
// Where not every row fits: the keys that bring the others.
constexpr const char* kScrollNote = "↑/↓ more";

// The middle `width` × `height` of the area, cut to it.
tui::Rect centred(tui::Rect area, size_t width, size_t height) {
  // A box wider or taller than the area is cut to it: a width of 40 in an area 30 wide gives w =
  // 30 and x = area.x, with no margin.
  const auto w = static_cast<uint16_t>(std::min<size_t>(width, area.width));
  const auto h = static_cast<uint16_t>(std::min<size_t>(height, area.height));
  return tui::Rect{static_cast<uint16_t>(area.x + (area.width - w) / 2),
                   static_cast<uint16_t>(area.y + (area.height - h) / 2), w, h};
}

}  // namespace

void draw_help(tui::Frame& frame, tui::Rect area, std::string_view context_title,
               const std::vector<HelpEntry>& entries, tui::ScrollState& view) {
  size_t key_width = 0;
  for (const HelpEntry& entry : entries) key_width = std::max(key_width, tui::display_width(entry.keys));
  std::vector<tui::Line> lines;
  // The closing line starts with one blank, hence the +1; it sets the least width even when there
  // are no entries.
  size_t width = kClose.size() + 1;
  const tui::Style key_style = tui::Style{}.with_fg(tui::colors::Cyan).bold();
  for (const HelpEntry& entry : entries) {
    // Pads each key to key_width plus two blanks: with key_width 6, key "q" gets 7 blanks, so
    // after the leading blank every description starts at column 9, which is key_width + 3.
    std::string keys = " " + entry.keys + std::string(key_width - tui::display_width(entry.keys) + 2, ' ');
    width = std::max(width, key_width + 3 + tui::display_width(entry.what));
    lines.push_back(tui::Line({tui::Span(std::move(keys), key_style), tui::Span(entry.what)}));
  }
  lines.emplace_back();
  lines.push_back(tui::Line::styled(" " + std::string(kClose), tui::Style{}.with_fg(tui::colors::DarkGray)));

  const std::string title = "Keys: " + std::string(context_title);
  width = std::max(width, tui::display_width(title));
  // The borders and a blank column on the right.
  const tui::Rect box = centred(area, width + 3, lines.size() + 2);
  view.count = lines.size();
  // The window is the box's inner height; the subtraction stops at zero for a box under two rows.
  view.viewport = sat::sub<uint16_t>(box.height, 2);
  // Clamped after count and viewport are set, so a smaller terminal or a shorter list never leaves
  // the offset past the last window.
  view.offset = std::min(view.offset, view.max_offset());
  auto block = tui::Block()
                   .borders(tui::Borders::All)
                   .title(title)
                   .border_style(tui::Style{}.with_fg(tui::colors::Orange));
  if (view.count > view.viewport) block.bottom_note(kScrollNote);
  // Clearing the box first keeps the text underneath from showing through blank cells.
  frame.render_widget(tui::Clear{}, box);
  frame.render_widget(
      tui::Paragraph(std::move(lines)).block(std::move(block)).scroll(sat::u16(view.offset)), box);
}

}  // namespace dyx::widgets
