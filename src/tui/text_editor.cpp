/*
 * A multi-line text editor: lines_ holds one string per line, and the cursor is a row in
 * rows_.selected plus a byte offset col_ into that row. Edits and horizontal moves step col_ by
 * whole graphemes, while up and down keep the display column instead. render gives rows_ and
 * columns_ their counts, viewports and the cursor position, reads back their offsets as the first
 * row and column shown, then paints the visible graphemes and a reversed cursor cell.
 */
#include "tui/text_editor.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/utf8_encode.hpp"
#include "tui/pasted_text.hpp"
#include "tui/unicode.hpp"

namespace dyx::tui {
namespace {

// The grapheme boundary whose column is nearest `column` without passing it.
std::size_t offset_at_column(std::string_view text, std::size_t column) {
  std::size_t at = 0;
  std::size_t width = 0;
  while (at < text.size()) {
    const std::size_t next = next_grapheme_boundary(text, at);
    const std::size_t w = display_width(text.substr(at, next - at));
    // With a one-column grapheme then a two-column one, column 2 stops after the first, since 1 +
    // 2 passes 2, so the cursor lands left of a wide grapheme, never inside it.
    if (width + w > column) break;
    width += w;
    at = next;
  }
  return at;
}

}  // namespace

TextEditor::TextEditor(std::vector<std::string> lines) : lines_(std::move(lines)) {
  // lines_ is never empty, and backspace removes a line only when one lies above it, so there is
  // always a current line.
  if (lines_.empty()) lines_.emplace_back();
}

std::string TextEditor::text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Lines are joined with '\n' and no final newline, so a single empty line gives an empty
    // string.
    if (i > 0) out += '\n';
    out += lines_[i];
  }
  return out;
}

void TextEditor::type(char32_t c) {
  if (!typeable(c)) return;
  std::string bytes;
  platform::append_utf8(bytes, c);
  line().insert(col_, bytes);
  // col_ stays a byte offset, moved past every UTF-8 byte of the character.
  col_ += bytes.size();
}

void TextEditor::paste(std::string_view pasted) {
  std::vector<std::string> pieces = pasted_lines(pasted);
  // With the cursor in "ab|cd" and pieces "x" and "y", the line becomes "abx", a new line "ycd"
  // follows it, and the cursor stands after "y".
  std::string tail = line().substr(col_);
  line().erase(col_);
  line() += pieces.front();
  const size_t last = rows_.selected + pieces.size() - 1;
  lines_.insert(lines_.begin() + std::ptrdiff_t(rows_.selected + 1), std::make_move_iterator(pieces.begin() + 1),
                std::make_move_iterator(pieces.end()));
  rows_.selected = last;
  col_ = line().size();
  line() += tail;
}

void TextEditor::backspace() {
  if (col_ > 0) {
    const std::size_t start = previous_grapheme_boundary(line(), col_);
    line().erase(start, col_ - start);
    col_ = start;
  } else if (rows_.selected > 0) {
    // The current line is moved out before it is erased from lines_; col_ is read before `rest` is
    // appended, so the cursor lands where the two lines join.
    std::string rest = std::move(line());
    lines_.erase(lines_.begin() + std::ptrdiff_t(rows_.selected));
    --rows_.selected;
    col_ = line().size();
    line() += rest;
  }
}

void TextEditor::new_line() {
  std::string rest = line().substr(col_);
  line().erase(col_);
  lines_.insert(lines_.begin() + std::ptrdiff_t(rows_.selected + 1), std::move(rest));
  ++rows_.selected;
  col_ = 0;
}

void TextEditor::left() {
  if (col_ > 0) {
    col_ = previous_grapheme_boundary(line(), col_);
  } else if (rows_.selected > 0) {
    --rows_.selected;
    col_ = line().size();
  }
}

void TextEditor::right() {
  if (col_ < line().size()) {
    col_ = next_grapheme_boundary(line(), col_);
  } else if (rows_.selected + 1 < lines_.size()) {
    ++rows_.selected;
    col_ = 0;
  }
}

void TextEditor::up() {
  if (rows_.selected > 0) vertical(rows_.selected - 1);
}

void TextEditor::down() {
  if (rows_.selected + 1 < lines_.size()) vertical(rows_.selected + 1);
}

void TextEditor::text_end() {
  rows_.selected = lines_.size() - 1;
  line_end();
}

void TextEditor::vertical(std::size_t to) {
  // The column is measured on the old line, before the row changes.
  const std::size_t column = display_width(std::string_view(line()).substr(0, col_));
  rows_.selected = to;
  col_ = offset_at_column(line(), column);
}

void TextEditor::render(Rect area, Buffer& buf) {
  block_.render(area, buf);
  const Rect inner = block_.inner(area);
  if (inner.empty()) return;
  const std::size_t cursor_x = display_width(std::string_view(line()).substr(0, col_));
  rows_.count = lines_.size();
  rows_.viewport = inner.height;
  rows_.keep_selection_visible();
  // The cursor cell itself must fit, so the last column holds it.
  columns_.selected = cursor_x;
  columns_.count = cursor_x + 1;
  columns_.viewport = inner.width;
  columns_.keep_selection_visible();
  const std::size_t top = rows_.offset;
  const std::size_t left = columns_.offset;

  for (uint16_t r = 0; r < inner.height && top + r < lines_.size(); ++r) {
    const auto y = uint16_t(inner.y + r);
    std::size_t column = 0;
    GraphemeIterator it(lines_[top + r]);
    for (Grapheme g; it.next(g);) {
      const std::size_t end = column + g.width();
      // Graphemes at or past the right edge are not drawn: with left 4 and width 20, the first
      // column skipped is 24.
      if (column >= left + inner.width) break;
      if (column >= left) {
        buf.set_grapheme(uint16_t(inner.x + (column - left)), y, g, Style{});
      } else if (end > left) {
        // A wide grapheme cut by the left edge shows as a blank.
        buf.set_string(inner.x, y, " ", Style{}, 1);
      }
      column = end;
    }
  }
  const auto x = uint16_t(inner.x + (cursor_x - left));
  const auto y = uint16_t(inner.y + (rows_.selected - top));
  buf.set_style(Rect{x, y, 1, 1}, Style{}.reversed());
  // A cursor on a wide grapheme reverses its second cell as well, so the whole grapheme shows
  // under it.
  if (buf.at(x, y).wide()) buf.set_style(Rect{uint16_t(x + 1), y, 1, 1}, Style{}.reversed());
}

}  // namespace dyx::tui
