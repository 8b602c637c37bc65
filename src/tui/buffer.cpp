/*
 * Keeps the cells row-major, area.width per row, and writes text into them one grapheme at a time.
 * set_string and set_grapheme clip to the area and pass each grapheme to put. put keeps a wide
 * grapheme's head and tail together and calls detach, so overwriting either half of an existing
 * pair blanks the other half. clear detaches at both edges before it fills, and resize returns
 * memory after a large shrink.
 */
#include "tui/buffer.hpp"

#include <algorithm>

#include "platform/memory_release.hpp"

namespace dyx::tui {

namespace {
// Filling from a constant lets the compiler keep the cell in registers.
const Cell kBlank;
}  // namespace

Buffer::Buffer(Rect area) { resize(area); }

Cell& Buffer::at(uint16_t x, uint16_t y) {
  if (!area_.contains(x, y)) {
    // Reset on every out-of-area call, so each caller starts from a default cell whatever an
    // earlier one wrote there.
    scratch_.reset();
    return scratch_;
  }
  return row(y)[x - area_.x];
}

const Cell& Buffer::at(uint16_t x, uint16_t y) const {
  if (!area_.contains(x, y)) return kBlank;
  return cells_[std::size_t(y - area_.y) * area_.width + (x - area_.x)];
}

uint16_t Buffer::set_string(uint16_t x, uint16_t y, std::string_view text, Style style,
                            uint16_t max_width) {
  if (!area_.contains(x, y)) return x;
  // Summed in 32 bits so it cannot wrap: x 65000 with max_width 1000 gives 66000, which the min
  // caps at the area's right edge.
  const uint16_t end = uint16_t(std::min<uint32_t>(area_.right(), uint32_t(x) + max_width));
  GraphemeIterator it(text);
  for (Grapheme g; x < end && it.next(g);) x = put(x, y, g, style, end);
  return x;
}

uint16_t Buffer::set_line(uint16_t x, uint16_t y, const Line& line, uint16_t max_width) {
  const uint32_t end = uint32_t(x) + max_width;
  for (const Span& span : line.spans) {
    if (x >= end) break;
    // Each span gets only the columns still left: with max_width 10 and a 4-column first span, the
    // second may use 6.
    x = set_string(x, y, span.content, line.style.patch(span.style), uint16_t(end - x));
  }
  return x;
}

uint16_t Buffer::set_grapheme(uint16_t x, uint16_t y, const Grapheme& g, const Style& style) {
  if (!area_.contains(x, y)) return x;
  return put(x, y, g, style, area_.right());
}

uint16_t Buffer::put(uint16_t x, uint16_t y, const Grapheme& g, const Style& style, uint16_t end) {
  if (g.width() == 0) return x;
  Cell* cells = row(y);
  const auto c = uint16_t(x - area_.x);
  Cell& cell = cells[c];
  detach(cells, c);
  // The second column must lie before end; when end is x+1 the grapheme cannot fit and becomes the
  // blank below, still styled, advancing one column.
  if (g.width() == 2 && x + 1 < end) {
    detach(cells, uint16_t(c + 1));
    cell.assign(g);
    cell.set_style(style);
    cell.part_ = Cell::Part::WideHead;
    Cell& tail = cells[c + 1];
    tail = cell;
    // The tail keeps the head's look but no bytes; zeroing them keeps the byte-wise cell
    // comparison consistent.
    tail.bytes_.fill(0);
    tail.size_ = 0;
    tail.part_ = Cell::Part::WideTail;
    return uint16_t(x + 2);
  }
  if (g.width() == 2) {
    cell.make_blank();
  } else {
    cell.assign(g);
    cell.part_ = Cell::Part::Single;
  }
  cell.set_style(style);
  return uint16_t(x + 1);
}

void Buffer::detach(Cell* cells, uint16_t c) {
  if (cells[c].wide_tail() && c > 0) {
    cells[c - 1].make_blank();
  } else if (cells[c].wide() && c + 1 < area_.width) {
    cells[c + 1].make_blank();
  }
}

void Buffer::set_style(Rect rect, Style style) {
  if (style == Style{}) return;
  const Rect r = rect.intersection(area_);
  for (uint16_t y = r.y; y < r.bottom(); ++y) {
    Cell* cells = row(y) + (r.x - area_.x);
    for (uint16_t i = 0; i < r.width; ++i) cells[i].set_style(style);
  }
}

void Buffer::clear(Rect rect) {
  const Rect r = rect.intersection(area_);
  if (r.empty()) return;
  for (uint16_t y = r.y; y < r.bottom(); ++y) {
    Cell* cells = row(y);
    const auto first = uint16_t(r.x - area_.x);
    const auto last = uint16_t(first + r.width - 1);
    // Blanks a wide half lying just outside the rectangle, so no orphaned head or tail is left
    // beside the cleared cells.
    detach(cells, first);
    detach(cells, last);
    std::fill(cells + first, cells + last + 1, kBlank);
  }
}

void Buffer::reset() { std::fill(cells_.begin(), cells_.end(), kBlank); }

void Buffer::resize(Rect area) {
  area_ = area;
  const std::size_t cells = area.area();
  // Capacity above twice the need swaps in an exact vector: a 200x100 screen going to 80x24 frees
  // the room of 18080 cells.
  if (cells_.capacity() > 2 * cells) {
    // After a huge screen shrank: the cells it needed go back.
    platform::note_released((cells_.capacity() - cells) * sizeof(Cell));
    std::vector<Cell>(cells, kBlank).swap(cells_);
    return;
  }
  cells_.assign(cells, kBlank);
}

std::string Buffer::row_text(uint16_t y) const {
  std::string text;
  if (y < area_.y || y >= area_.bottom()) return text;
  const Cell* cells = cells_.data() + std::size_t(y - area_.y) * area_.width;
  for (uint16_t i = 0; i < area_.width; ++i) {
    if (!cells[i].wide_tail()) text += cells[i].symbol();
  }
  return text;
}

std::vector<std::string> Buffer::lines() const {
  std::vector<std::string> out;
  out.reserve(area_.height);
  for (uint16_t y = area_.y; y < area_.bottom(); ++y) out.push_back(row_text(y));
  return out;
}

}  // namespace dyx::tui
