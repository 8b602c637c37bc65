/*
 * Checks RowIndex, which maps displayed rows to the lines they belong to, where a line may have
 * zero rows. build() takes the line count and a function giving each line's rows; locate() turns a
 * row into a line and a row within it, and first_row() goes the other way. Rows and lines past the
 * end give the end position.
 */
#include "tui/row_index.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace dyx::tui {
namespace {

TEST(RowIndex, MapsRowsToLinesAndBack) {
  const std::vector<size_t> rows{1, 3, 0, 2};
  const RowIndex index = RowIndex::build(rows.size(), [&](size_t i) { return rows[i]; });
  EXPECT_EQ(index.line_count(), 4u);
  EXPECT_EQ(index.total_rows(), 6u);

  struct Case {
    size_t row;
    size_t line;
    size_t row_in_line;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{3, 1, 2}, Case{4, 3, 0}, Case{5, 3, 1}, Case{6, 4, 0},
                        Case{1000, 4, 0}}) {
    const auto position = index.locate(c.row);
    EXPECT_EQ(position.line, c.line) << "row " << c.row;
    EXPECT_EQ(position.row_in_line, c.row_in_line) << "row " << c.row;
  }
  EXPECT_EQ(index.first_row(3), 4u);
  EXPECT_EQ(index.first_row(4), 6u);
  EXPECT_EQ(index.first_row(99), 6u);
}

TEST(RowIndex, EmptyTextHasNoRows) {
  const RowIndex built = RowIndex::build(0, [](size_t) { return size_t{1}; });
  // A default RowIndex and one built from no lines must behave alike.
  for (const RowIndex& index : {RowIndex{}, built}) {
    EXPECT_EQ(index.total_rows(), 0u);
    EXPECT_EQ(index.locate(0).line, 0u);
    EXPECT_EQ(index.first_row(0), 0u);
  }
}

// Runs of one-row lines between lines of several rows or none, checked against every row and line.
TEST(RowIndex, AgreesWithCountingRowByRow) {
  // A fixed seed gives the same rounds on every run.
  std::mt19937 random(5);
  for (int round = 0; round < 50; ++round) {
    std::vector<size_t> rows(random() % 40);
    // About a third of the lines get 0 to 3 rows and the rest exactly one, making runs of one-row
    // lines.
    for (size_t& r : rows) r = random() % 3 == 0 ? random() % 4 : 1;
    const RowIndex index = RowIndex::build(rows.size(), [&](size_t i) { return rows[i]; });
    size_t row = 0;
    for (size_t line = 0; line < rows.size(); ++line) {
      ASSERT_EQ(index.first_row(line), row) << "line " << line;
      for (size_t k = 0; k < rows[line]; ++k, ++row) {
        const auto position = index.locate(row);
        ASSERT_EQ(position.line, line) << "row " << row;
        ASSERT_EQ(position.row_in_line, k) << "row " << row;
      }
    }
    EXPECT_EQ(index.total_rows(), row);
    EXPECT_EQ(index.first_row(rows.size()), row);
    // Locating the row just past the end gives the line count.
    EXPECT_EQ(index.locate(row).line, rows.size());
  }
}

}  // namespace
}  // namespace dyx::tui
