#include "tui/scroll_state.hpp"

#include <algorithm>

#include "platform/saturating.hpp"

namespace dyx::tui {

size_t ScrollState::max_offset() const { return sat::sub(count, viewport); }

void ScrollState::scroll_up() { offset = std::min(sat::sub<size_t>(offset, 1), max_offset()); }
void ScrollState::scroll_down() { offset = std::min(sat::add<size_t>(offset, 1), max_offset()); }
void ScrollState::scroll_page_up() { offset = std::min(sat::sub(offset, viewport), max_offset()); }
void ScrollState::scroll_page_down() { offset = std::min(sat::add(offset, viewport), max_offset()); }

void ScrollState::select_up() {
  // A selection left beyond a list that shrank still comes back one row at a time.
  if (count > 0 && selected > 0) --selected;
  keep_selection_visible();
}

void ScrollState::select_down() {
  if (selected + 1 < count) ++selected;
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
  offset = std::min(count - 1, sat::add(offset, viewport));
}

void ScrollState::keep_selection_visible() {
  if (selected < offset) {
    offset = selected;
  } else if (viewport > 0 && selected - offset >= viewport) {
    offset = selected - (viewport - 1);
  }
}

size_t ScrollState::first_shown() const {
  ScrollState shown = *this;
  shown.offset = std::min(offset, max_offset());
  if (viewport > 0 && selected < count) shown.keep_selection_visible();
  return shown.offset;
}

void ScrollState::clamp_selection() { selected = std::min(selected, sat::sub<size_t>(count, 1)); }

}  // namespace dyx::tui
