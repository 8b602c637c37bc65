/*
 * Computes the interior of a bordered box and draws the box into a Buffer. render first paints the
 * block's style over the whole area, then writes the title into the top row and the note into the
 * bottom row. It draws the border lines around those texts and puts the corners on last. The line
 * graphemes are segmented once, into a function-local static, and reused on every frame.
 */
#include "tui/block.hpp"

#include <algorithm>

#include "platform/saturating.hpp"

namespace dyx::tui {

namespace {

// The line set, segmented once: borders are drawn cell by cell on every frame.
struct LineSet {
  Grapheme horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};

Grapheme grapheme_of(std::string_view symbol) {
  Grapheme g;
  GraphemeIterator(symbol).next(g);
  return g;
}

const LineSet& plain() {
  static const LineSet set{grapheme_of("─"), grapheme_of("│"), grapheme_of("┌"),
                           grapheme_of("┐"), grapheme_of("└"), grapheme_of("┘")};
  return set;
}

}  // namespace

Rect Block::inner(Rect area) const {
  Rect r = area;
  if (has(borders_, Borders::Left)) {
    r.x = sat::add<uint16_t>(r.x, 1);
    r.width = sat::sub<uint16_t>(r.width, 1);
  }
  if (has(borders_, Borders::Right)) r.width = sat::sub<uint16_t>(r.width, 1);
  if (has(borders_, Borders::Top) || !title_.empty()) {
    r.y = sat::add<uint16_t>(r.y, 1);
    r.height = sat::sub<uint16_t>(r.height, 1);
  }
  if (has(borders_, Borders::Bottom)) r.height = sat::sub<uint16_t>(r.height, 1);
  // A box with no room in one dimension has none at all: a 2x5 area with left and right borders
  // gets width 0, so its height goes to 0 too.
  if (r.width == 0 || r.height == 0) r.width = r.height = 0;
  return r;
}

void Block::render(Rect area, Buffer& buf) const {
  if (area.empty()) return;
  buf.set_style(area, style_);
  const LineSet& lines = plain();
  const auto draw = [&](uint16_t x, uint16_t y, const Grapheme& g) { buf.set_grapheme(x, y, g, border_style_); };
  const uint16_t left = area.x;
  const auto right = uint16_t(area.right() - 1);
  const uint16_t top = area.y;
  const auto bottom = uint16_t(area.bottom() - 1);

  // The title goes first so that its cells keep the block's style, not the border's.
  uint16_t title_end = left;
  const uint16_t title_start = has(borders_, Borders::Left) ? uint16_t(left + 1) : left;
  if (!title_.empty()) {
    const uint16_t margin = has(borders_, Borders::Right) ? 1 : 0;
    // The room stops short of the right border when there is one, so a long title never covers the
    // right corner's column.
    const auto room = sat::sub<uint16_t>(area.right(), uint16_t(title_start + margin));
    title_end = buf.set_string(title_start, top, title_, title_style_, room);
  }
  // The note too, ending before the right corner.
  uint16_t note_start = area.right();
  uint16_t note_end = area.right();
  if (!bottom_note_.empty() && has(borders_, Borders::Bottom)) {
    note_end = has(borders_, Borders::Right) ? right : area.right();
    const auto room = sat::sub<uint16_t>(note_end, title_start);
    // The note is right-aligned: with note_end 40 and a 6-column note it starts at 34, and it
    // never starts left of title_start.
    note_start = uint16_t(note_end - std::min<size_t>(display_width(bottom_note_), room));
    buf.set_string(note_start, bottom, bottom_note_, Style{}, uint16_t(note_end - note_start));
  }
  if (has(borders_, Borders::Top)) {
    for (uint16_t x = left; x <= right; ++x) {
      // Skips the columns the title wrote. Without a title, title_end equals left, so every x
      // passes the second test and the whole row is drawn.
      if (x < title_start || x >= title_end) draw(x, top, lines.horizontal);
    }
  }
  if (has(borders_, Borders::Bottom)) {
    for (uint16_t x = left; x <= right; ++x) {
      if (x < note_start || x >= note_end) draw(x, bottom, lines.horizontal);
    }
  }
  if (has(borders_, Borders::Left)) {
    for (uint16_t y = top; y <= bottom; ++y) draw(left, y, lines.vertical);
  }
  if (has(borders_, Borders::Right)) {
    for (uint16_t y = top; y <= bottom; ++y) draw(right, y, lines.vertical);
  }
  const auto corner = [&](Borders sides, uint16_t x, uint16_t y, const Grapheme& g) {
    // A corner needs both of its sides; with Top alone, the top row stays a plain horizontal line
    // end to end.
    if ((borders_ & sides) == sides) draw(x, y, g);
  };
  corner(Borders::Top | Borders::Left, left, top, lines.top_left);
  corner(Borders::Top | Borders::Right, right, top, lines.top_right);
  corner(Borders::Bottom | Borders::Left, left, bottom, lines.bottom_left);
  corner(Borders::Bottom | Borders::Right, right, bottom, lines.bottom_right);
}

}  // namespace dyx::tui
