/*
 * Display widths of spans and lines; a line's width is the sum of its spans' widths.
 */
#include "tui/text.hpp"

#include "tui/unicode.hpp"

namespace dyx::tui {

std::size_t Span::width() const { return display_width(content); }

std::size_t Line::width() const {
  std::size_t total = 0;
  for (const Span& span : spans) total += span.width();
  return total;
}

}  // namespace dyx::tui
