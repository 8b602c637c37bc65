#include "visuals/matrix_bg.hpp"

#include <string_view>
#include <vector>

#include "tui/clear.hpp"
#include "tui/paragraph.hpp"

namespace dyx::visuals {
namespace {

constexpr uint64_t kTicksPerRow = 3;

struct Glyph {
  std::string_view symbol;
  tui::Style style;
};

// The look of a cell `d` rows above the head of column `i`: the trail fades with distance, and its
// length varies a little from column to column.
Glyph trail_glyph(uint64_t d, uint64_t i, tui::Color colour) {
  const tui::Style base = tui::Style{}.with_fg(colour);
  if (d == 0) return {"█", base.bold()};
  if (d <= 2 + i % 2) return {"▓", base};
  if (d <= 8 + i % 2 + i % 3) return {"▒", base.dim()};
  if (d <= 20 + i % 2 + i % 3 + i % 4) return {"░", base.dim()};
  return {" ", tui::Style{}};
}

}  // namespace

void draw_matrix_bg_custom(tui::Frame& frame, tui::Rect area, std::span<const tui::Color> colours, uint64_t tick) {
  if (area.empty() || colours.empty()) return;
  const uint64_t height = area.height;
  const uint64_t step = tick / kTicksPerRow % height;

  std::vector<uint64_t> heads(area.width);
  for (uint64_t i = 0; i < heads.size(); ++i) heads[i] = (step + (17 + 37 * i) % height) % height;

  std::vector<tui::Line> lines;
  lines.reserve(area.height);
  for (uint64_t r = 0; r < height; ++r) {
    std::vector<tui::Span> spans;
    for (uint64_t i = 0; i < heads.size(); ++i) {
      const uint64_t d = (heads[i] + height - r) % height;
      const Glyph g = trail_glyph(d, i, colours[i % colours.size()]);
      // Neighbouring cells of the same look share a span.
      if (!spans.empty() && spans.back().style == g.style) {
        spans.back().content += g.symbol;
      } else {
        spans.emplace_back(std::string(g.symbol), g.style);
      }
    }
    lines.emplace_back(std::move(spans));
  }
  // Every cell gets exactly its glyph's look, whatever was drawn below.
  frame.render_widget(tui::Clear{}, area);
  frame.render_widget(tui::Paragraph(std::move(lines)), area);
}

}  // namespace dyx::visuals
