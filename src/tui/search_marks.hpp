#pragma once
// Matches of a search drawn in the lines on screen: views restyle their visible lines only, so marking costs what
// is shown, however long the text.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/line_text.hpp"
#include "tui/style.hpp"
#include "tui/text.hpp"
#include "tui/text_search.hpp"

namespace dyx::tui {

// Reversed, so that a match shows without colours too; the current one is also bold and yellow.
inline constexpr Style kMatchStyle = Style{}.reversed();
inline constexpr Style kCurrentMatchStyle = Style{}.reversed().bold().with_fg(colors::Yellow);

// Bytes [begin, end) of a line's text (its spans one after another), to be drawn with `style` over their own.
struct StyledRange {
  size_t begin = 0;
  size_t end = 0;
  Style style;
};

// The line with each range restyled; ranges come in order and do not overlap, parts past the line are ignored.
Line restyle(const Line& line, std::span<const StyledRange> ranges);

// Styled lines as one searchable text: each line's spans one after another, the lines joined by line feeds.
platform::LineText searchable_text(const std::vector<Line>& lines);

// Line `index` of the searched text with its matches marked, the current one apart. A view that shows a piece of a
// long line passes the piece, and where it starts in the line as `offset`.
Line mark_matches(const Line& line, size_t index, const TextSearch& search, size_t offset = 0);

}  // namespace dyx::tui
