#pragma once
// Displayed rows of a text whose lines each take a known number of rows (for example after word wrapping).
// Built once per text, width and wrap mode; afterwards finding the line at any row costs a binary search, so a
// frame deep in a long text costs what a frame at its top does.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace dyx::tui {

class RowIndex {
 public:
  struct Position {
    size_t line = 0;         // line_count() when the row lies past the end
    size_t row_in_line = 0;  // rows of that line above the wanted one
  };

  RowIndex() = default;

  // rows_of(i) is the number of displayed rows of line i; 0 hides the line.
  template <class RowsOf>
  static RowIndex build(size_t line_count, RowsOf rows_of) {
    RowIndex index;
    index.line_count_ = line_count;
    size_t row = 0;
    for (size_t i = 0; i < line_count; ++i) {
      const size_t rows = rows_of(i);
      if (rows != 1) index.others_.push_back(Other{i, row, rows});
      row += rows;
    }
    index.total_rows_ = row;
    index.others_.shrink_to_fit();
    return index;
  }

  size_t line_count() const { return line_count_; }
  size_t total_rows() const { return total_rows_; }
  // The first row of a line; total_rows() for line_count().
  size_t first_row(size_t line) const {
    line = std::min(line, line_count_);
    auto it = std::lower_bound(others_.begin(), others_.end(), line,
                               [](const Other& other, size_t l) { return other.line < l; });
    if (it == others_.begin()) return line;
    --it;
    return it->first_row + it->rows + (line - it->line - 1);
  }

  Position locate(size_t row) const {
    if (row >= total_rows_) return {line_count_, 0};
    // The last other line starting at or before the row; lines of zero rows share a start and are skipped.
    auto it = std::upper_bound(others_.begin(), others_.end(), row,
                               [](size_t r, const Other& other) { return r < other.first_row; });
    if (it == others_.begin()) return {row, 0};
    --it;
    if (row < it->first_row + it->rows) return {it->line, row - it->first_row};
    return {it->line + 1 + (row - it->first_row - it->rows), 0};
  }

 private:
  // A line that does not take exactly one row. Most lines take one, and between two of these all do, so a long
  // text that seldom wraps costs almost nothing to index.
  struct Other {
    size_t line;
    size_t first_row;
    size_t rows;
  };

  size_t line_count_ = 0;
  size_t total_rows_ = 0;
  std::vector<Other> others_;
};

}  // namespace dyx::tui
