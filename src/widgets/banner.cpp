/*
 * Draws the top banner inside a block with only a bottom border. Ambient dots fill the inner area
 * first, then the logo is centred over them in white bold, then a strip of falling glyphs goes on
 * each side of the logo that has room. The logo's width is measured in Unicode scalars, and the
 * measuring stops once any line is wider than the area.
 */
#include "widgets/banner.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/saturating.hpp"
#include "tui/block.hpp"
#include "tui/paragraph.hpp"
#include "tui/unicode.hpp"
#include "visuals/ambient_bg.hpp"
#include "visuals/matrix_bg.hpp"

namespace dyx::widgets {
namespace {

using tui::Color;
using tui::Rect;

// The right strip uses the left strip's colours in reverse order.
constexpr std::array<Color, 3> kLeftColours{Color::rgb(0, 255, 234), Color::rgb(255, 165, 0), Color::rgb(255, 64, 129)};
constexpr std::array<Color, 3> kRightColours{Color::rgb(255, 64, 129), Color::rgb(255, 165, 0),
                                             Color::rgb(0, 255, 234)};
constexpr uint16_t kStripWidth = 3;

// Used when the state holds no logo lines.
const std::vector<std::string>& default_logo() {
  static const std::vector<std::string> lines{"", "dyx-tui", ""};
  return lines;
}

// Unicode scalar values, not display columns: continuation bytes are not counted. Counting stops past `limit`:
// a line wider than the area places the logo like any wider one.
size_t scalar_count(std::string_view text, size_t limit) {
  size_t count = 0;
  // Lead bytes are counted: "é" is two bytes but one scalar. The result is at most limit + 1.
  for (size_t i = 0; i < text.size() && count <= limit; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

void draw_banner(tui::Frame& frame, Rect area, const state::AppState& state) {
  if (area.empty()) return;
  const auto rule = tui::Style{}.with_fg(state.status ? tui::colors::Orange : tui::colors::DarkGray);
  const auto block = tui::Block().borders(tui::Borders::Bottom).border_style(rule);
  const Rect inner = block.inner(area);

  visuals::draw_ambient_bg(frame, inner, state.tick);

  const std::vector<std::string>& logo = state.logo_lines.empty() ? default_logo() : state.logo_lines;
  // Saturates, so an absurd line count becomes 65535 rather than wrapping.
  const uint16_t count = sat::u16(logo.size());
  // Once one line is wider than the area, the others no longer matter.
  uint16_t widest = 0;
  for (size_t k = 0; k < logo.size() && widest <= inner.width; ++k) {
    widest = std::max(widest, sat::u16(scalar_count(logo[k], inner.width)));
  }

  // Inner width 40 and a widest line of 7 give a margin of 16; a logo as wide as the area or wider
  // gets 0.
  const auto left_margin = uint16_t(inner.width > widest ? (inner.width - widest) / 2 : 0);
  const auto top_margin = uint16_t(inner.height > count ? (inner.height - count) / 2 : 0);
  const uint16_t left = sat::add(inner.x, left_margin);
  // A logo wider than the area is cut to it.
  const uint16_t width = std::min(inner.width, widest);
  const uint16_t top = sat::add(inner.y, top_margin);

  // The dots below are dim; the logo must not inherit that.
  const auto logo_style = tui::Style{}.with_fg(tui::colors::White).bold().remove_modifier(tui::Modifier::Dim);
  for (size_t k = 0; k < logo.size(); ++k) {
    const Rect row{left, sat::add(top, sat::u16(k)), width, 1};
    // Once a row falls below the frame, every later row does too.
    if (row.y >= frame.area().bottom()) break;  // the rest would land off the screen
    const std::string_view text = tui::visible_prefix(logo[k], width);
    frame.render_widget(tui::Paragraph({tui::Line::styled(std::string(text), logo_style)}).wrap(tui::Wrap{true}), row);
  }

  // A margin of at least 2 leaves one blank column next to the logo and at least one column for a
  // strip. With a margin of 16 the strip is 3 wide, at columns left-4 to left-2, and left-1 stays
  // blank.
  if (left_margin >= 2) {
    const auto strip = std::min<uint16_t>(uint16_t(left_margin - 1), kStripWidth);
    visuals::draw_matrix_bg_custom(frame, Rect{uint16_t(left - 1 - strip), inner.y, strip, inner.height}, kLeftColours,
                                   state.tick);
  }
  // The right strip likewise starts one column past the logo and is cut at the inner area's right
  // edge.
  const uint16_t right_start = sat::add(sat::add(left, width), uint16_t(1));
  const uint16_t right_edge = inner.right();
  if (right_start < right_edge) {
    const auto strip = std::min<uint16_t>(uint16_t(right_edge - right_start), kStripWidth);
    visuals::draw_matrix_bg_custom(frame, Rect{right_start, inner.y, strip, inner.height}, kRightColours, state.tick);
  }

  frame.render_widget(block, area);
}

}  // namespace dyx::widgets
