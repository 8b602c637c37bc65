#include "tui/text_rows.hpp"

#include <algorithm>
#include <string>

#include "tui/text.hpp"
#include "tui/wrap.hpp"

namespace dyx::tui {
namespace {

// A long line is marked every this many rows: a window starting inside it is wrapped from the mark before it.
constexpr size_t kMarkEvery = 16;

size_t round_up(size_t n, size_t step) { return (n + step - 1) / step * step; }

}  // namespace

TextRows::TextRows(size_t line_count, const LineAt& line_at, uint16_t width, bool trim) : width_(width), trim_(trim) {
  LineWrapper wrapper(width, trim);
  std::vector<StyledGrapheme> row;
  size_t rows_before = 0;
  index_ = RowIndex::build(line_count, [&](size_t i) {
    const std::string_view text = line_at(i);
    size_t rows = 1;
    // No grapheme is wider than its bytes, so a line with no more bytes than the width fits one row.
    if (width > 0 && text.size() > width) {
      const Line line{std::string(text)};
      const char* base = line.spans.front().content.data();
      wrapper.start(line);
      rows = 0;
      while (wrapper.next_row(row)) {
        // Rows after a line's first never start empty.
        if (rows > 0 && rows % kMarkEvery == 0) {
          marks_.push_back(Mark{rows_before + rows, size_t(row.front().grapheme.text().data() - base)});
        }
        ++rows;
      }
    }
    rows_before += rows;
    return rows;
  });
  marks_.shrink_to_fit();
}

size_t TextRows::offset_of(size_t row) const {
  const auto it = std::lower_bound(marks_.begin(), marks_.end(), row, [](const Mark& m, size_t r) { return m.row < r; });
  return it != marks_.end() && it->row == row ? it->offset : 0;
}

TextRows::Window TextRows::window(size_t first_row, size_t row_count, const LineAt& line_at) const {
  Window window;
  const RowIndex::Position at = index_.locate(first_row);
  size_t wanted = row_count;
  size_t row_in_line = at.row_in_line;
  for (size_t line = at.line; line < index_.line_count() && wanted > 0; ++line) {
    const size_t line_start = index_.first_row(line);
    const size_t line_rows = index_.first_row(line + 1) - line_start;
    // Wrapping starts at the marked row at or above the wanted one and stops at a marked row below the window
    // and the row after it, which the last row shown needs to know where it breaks.
    const size_t from = row_in_line / kMarkEvery * kMarkEvery;
    const size_t skip = row_in_line - from;
    const size_t upto = from + round_up(skip + wanted + 1, kMarkEvery);
    const size_t begin = from == 0 ? 0 : offset_of(line_start + from);
    const size_t end = upto < line_rows ? offset_of(line_start + upto) : line_at(line).size();
    if (window.pieces.empty()) window.skip = static_cast<uint16_t>(skip);
    window.pieces.push_back(Piece{line, begin, end});
    wanted -= std::min(wanted, line_rows - row_in_line);
    row_in_line = 0;
  }
  return window;
}

size_t TextRows::row_of(size_t line, size_t offset, const LineAt& line_at) const {
  if (line >= index_.line_count()) return total_rows();
  const size_t line_start = index_.first_row(line);
  const size_t line_end = index_.first_row(line + 1);
  // The marks inside this line, then the last of them at or before the offset.
  const auto by_row = [](const Mark& m, size_t row) { return m.row < row; };
  const auto first = std::lower_bound(marks_.begin(), marks_.end(), line_start + 1, by_row);
  const auto last = std::lower_bound(first, marks_.end(), line_end, by_row);
  const auto after = std::upper_bound(first, last, offset, [](size_t o, const Mark& m) { return o < m.offset; });
  const size_t from_row = after == first ? line_start : std::prev(after)->row;
  const size_t from = after == first ? 0 : std::prev(after)->offset;
  const std::string_view text = line_at(line);
  const size_t to = after == last ? text.size() : after->offset;
  return from_row + wrapped_row_of(text.substr(from, to - from), offset - from, width_, trim_);
}

const TextRows& TextRowsCache::get(const Key& key, size_t line_count, const TextRows::LineAt& line_at) {
  if (key_ != key) {
    rows_ = TextRows();  // the old index goes before the new one is built
    rows_ = TextRows(line_count, line_at, key.width, key.trim);
    key_ = key;
  }
  return rows_;
}

}  // namespace dyx::tui
