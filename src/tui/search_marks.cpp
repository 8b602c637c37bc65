/*
 * Marks search matches in lines: restyle splits spans at range edges in one pass over spans and
 * ranges together, searchable_text joins the lines the way the search sees them, and mark_matches
 * finds a line's matches and hands them to restyle as ranges.
 */
#include "tui/search_marks.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace dyx::tui {

Line restyle(const Line& line, std::span<const StyledRange> ranges) {
  Line out;
  out.style = line.style;
  out.spans.reserve(line.spans.size() + 2 * ranges.size());
  auto range = ranges.begin();
  size_t span_start = 0;
  for (const Span& span : line.spans) {
    const size_t span_end = span_start + span.content.size();
    const auto piece = [&](size_t from, size_t to, Style style) {
      if (from < to) out.spans.emplace_back(span.content.substr(from - span_start, to - from), style);
    };
    size_t cursor = span_start;
    while (range != ranges.end() && range->begin < span_end) {
      const size_t begin = std::max(range->begin, cursor);
      const size_t end = std::min(range->end, span_end);
      if (begin < end) {
        piece(cursor, begin, span.style);
        piece(begin, end, span.style.patch(range->style));
        cursor = end;
      }
      // A range that runs past this span stays current, so the next span restyles the rest of it;
      // range [3,8) over two spans of 5 bytes marks bytes 3 to 4 of the first and 0 to 2 of the
      // second.
      if (range->end > span_end) break;
      ++range;
    }
    piece(cursor, span_end, span.style);
    span_start = span_end;
  }
  return out;
}

platform::LineText searchable_text(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& line : lines) {
    for (const Span& span : line.spans) text += span.content;
    text += '\n';
  }
  return platform::LineText(std::move(text));
}

Line mark_matches(const Line& line, size_t index, const TextSearch& search, size_t offset) {
  if (search.pattern().empty()) return line;
  std::string text;
  for (const Span& span : line.spans) text += span.content;
  const std::vector<size_t> starts = matches_in(text, search.pattern());
  if (starts.empty()) return line;
  const std::optional<SearchHit>& current = search.current();
  std::vector<StyledRange> ranges;
  ranges.reserve(starts.size());
  for (size_t begin : starts) {
    // Hits hold positions in the whole line, so a match found in a piece is shifted by offset
    // before it is compared.
    const bool is_current = current && current->line == index && current->begin == offset + begin;
    ranges.push_back({begin, begin + search.pattern().length(), is_current ? kCurrentMatchStyle : kMatchStyle});
  }
  return restyle(line, ranges);
}

}  // namespace dyx::tui
