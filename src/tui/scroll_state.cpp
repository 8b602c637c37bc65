/*
 * Moves the window and the selection with saturating arithmetic, so no move goes below zero or
 * overflows. Text moves keep the offset within max_offset. List moves keep the selection within
 * the last row and then let the window follow. first_shown works on a copy, so drawing leaves the
 * state as it is.
 */
#include "tui/scroll_state.hpp"

#include <algorithm>

#include "platform/saturating.hpp"

namespace dyx::tui {

namespace {

// The size of a move; well defined for the most negative one too.
size_t rows_in(std::ptrdiff_t rows) { return rows < 0 ? 0 - size_t(rows) : size_t(rows); }

}  // namespace

// Zero when every row fits, as with count 5 and viewport 10.
size_t ScrollState::max_offset() const { return sat::sub(count, viewport); }

void ScrollState::scroll_by(std::ptrdiff_t rows) {
  const size_t moved = rows < 0 ? sat::sub(offset, rows_in(rows)) : sat::add(offset, rows_in(rows));
  offset = std::min(moved, max_offset());
}
void ScrollState::scroll_page_up() { offset = std::min(sat::sub(offset, viewport), max_offset()); }
void ScrollState::scroll_page_down() { offset = std::min(sat::add(offset, viewport), max_offset()); }

void ScrollState::select_by(std::ptrdiff_t rows) {
  if (rows < 0) {
    // A selection left beyond a list that shrank still comes back from where it is.
    if (count > 0) selected = sat::sub(selected, rows_in(rows));
  } else if (selected + 1 < count) {
    selected = std::min(count - 1, sat::add(selected, rows_in(rows)));
  }
  keep_selection_visible();
}

void ScrollState::select_page_up() {
  if (viewport == 0) return;
  selected = sat::sub(selected, viewport);
  keep_selection_visible();
}

void ScrollState::select_page_down() {
  if (viewport == 0 || count == 0) return;
  selected = std::min(count - 1, sat::add(selected, viewport));
  keep_selection_visible();
}

void ScrollState::select_end() {
  if (count > 0) selected = count - 1;
  keep_selection_visible();
}

void ScrollState::turn_page_up() {
  if (viewport == 0 || count == 0) return;
  selected = sat::sub(selected, viewport);
  offset = sat::sub(offset, viewport);
}

void ScrollState::turn_page_down() {
  if (viewport == 0 || count == 0) return;
  selected = std::min(count - 1, sat::add(selected, viewport));
  // The offset here is bounded by the last row, not by max_offset, so the window may be left short
  // of full; first_shown lowers it when drawing.
  offset = std::min(count - 1, sat::add(offset, viewport));
}

void ScrollState::keep_selection_visible() {
  if (selected < offset) {
    offset = selected;
  } else if (viewport > 0 && selected - offset >= viewport) {
    // The selection goes onto the window's last row: selected 12 with viewport 5 gives offset 8,
    // showing rows 8 to 12.
    offset = selected - (viewport - 1);
  }
}

size_t ScrollState::first_shown() const {
  ScrollState shown = *this;
  shown.offset = std::min(offset, max_offset());
  // Only a selection inside the list pulls the window; one left past a list that shrank leaves the
  // window where it is.
  if (viewport > 0 && selected < count) shown.keep_selection_visible();
  return shown.offset;
}

void ScrollState::clamp_selection() { selected = std::min(selected, sat::sub<size_t>(count, 1)); }

}  // namespace dyx::tui
