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
    index.starts_.reserve(line_count + 1);
    size_t row = 0;
    for (size_t i = 0; i < line_count; ++i) {
      index.starts_.push_back(row);
      row += rows_of(i);
    }
    index.starts_.push_back(row);
    return index;
  }

  size_t line_count() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  size_t total_rows() const { return starts_.empty() ? 0 : starts_.back(); }
  // The first row of a line; total_rows() for line_count().
  size_t first_row(size_t line) const { return starts_.empty() ? 0 : starts_[std::min(line, line_count())]; }

  Position locate(size_t row) const {
    if (row >= total_rows()) return {line_count(), 0};
    // The last line starting at or before the row; lines of zero rows share a start and are skipped.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), row);
    const size_t line = static_cast<size_t>(it - starts_.begin()) - 1;
    return {line, row - starts_[line]};
  }

 private:
  std::vector<size_t> starts_;
};

}  // namespace dyx::tui
