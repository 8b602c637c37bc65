#pragma once
// Displayed rows of a text of plain lines, word-wrapped at a width (see LineWrapper). Built once per text, width
// and wrap mode; afterwards any window of rows is found and cut out at the cost of the window, wherever it lies,
// even deep inside one huge line.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "tui/row_index.hpp"

namespace dyx::tui {

class TextRows {
 public:
  using LineAt = std::function<std::string_view(size_t)>;

  // Bytes [begin, end) of a line.
  struct Piece {
    size_t line = 0;
    size_t begin = 0;
    size_t end = 0;
    friend bool operator==(const Piece&, const Piece&) = default;
  };
  // Wrapped one after another, the pieces give the rows of a window once the first `skip` rows are dropped.
  // Rows after the window may differ from the whole text's: a piece can end early.
  struct Window {
    std::vector<Piece> pieces;
    uint16_t skip = 0;
  };

  TextRows() = default;
  // line_at(i) is line i; a width of 0 gives every line one row.
  TextRows(size_t line_count, const LineAt& line_at, uint16_t width, bool trim);

  size_t total_rows() const { return index_.total_rows(); }
  Window window(size_t first_row, size_t row_count, const LineAt& line_at) const;
  // The displayed row that shows byte `offset` of line `line` (a search match, say), found from the mark before
  // it; total_rows() for a line past the end.
  size_t row_of(size_t line, size_t offset, const LineAt& line_at) const;

 private:
  struct Mark {
    size_t row;     // a row inside a long line, every kMarkEvery rows of it
    size_t offset;  // where that row starts in its line
  };
  size_t offset_of(size_t row) const;

  RowIndex index_;
  std::vector<Mark> marks_;
  uint16_t width_ = 0;
  bool trim_ = false;
};

// The rows of one text at one width and wrap mode, rebuilt only when one of them changes.
class TextRowsCache {
 public:
  struct Key {
    // Identities of the texts shown (see LineText::identity), 0 for an absent one.
    uint64_t first = 0;
    uint64_t second = 0;
    uint16_t width = 0;
    bool trim = false;
    friend bool operator==(const Key&, const Key&) = default;
  };

  const TextRows& get(const Key& key, size_t line_count, const TextRows::LineAt& line_at);

 private:
  std::optional<Key> key_;
  TextRows rows_;
};

}  // namespace dyx::tui
