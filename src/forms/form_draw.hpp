#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "tui/frame.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"
#include "forms/form_model.hpp"

namespace dyx::forms {

// The lines of a form that a box of `rows` rows shows: `count` lines from `first`, under a "more above" marker
// row and over a "more below" marker row where more lies that way (markers only in boxes of three rows or
// more). `first` moves as little as it must from the given one to show the focus lines [focus_begin,
// focus_end) (their beginning when they do not fit), and never so far that rows stay empty at the bottom.
struct FormWindow {
  size_t first = 0;
  size_t count = 0;
  bool more_above = false;
  bool more_below = false;
};
FormWindow form_window(size_t total, size_t rows, size_t focus_begin, size_t focus_end, size_t first);

// Whether the form's window moves to show the highlighted row when drawn: a window the wheel scrolled stays where
// it was put (only kept within the form's lines), so that the highlighted row may lie out of view.
enum class WindowMode : uint8_t { FollowsFocus, Free };

// The form in a bordered box: a line (or a few) per field under its group heading, errors in red, the open
// choice list, then the Save, Reset and Cancel buttons, and the message with each of its lines on a row. A form
// taller than its box scrolls from the offset of `scroll` (with `mode` following the focus, just enough to show the
// highlighted field or button), and keeps the message in view below it. `blink` shows the caret after the value
// being edited. Records in `scroll` the first line shown, the form's lines and how many of them the box shows.
void draw_form(tui::Frame& frame, tui::Rect area, const FormState& form, bool focused, bool blink,
               tui::ScrollState& scroll, WindowMode mode = WindowMode::FollowsFocus);

// The row of the form (a field, or one of the buttons) drawn at the screen cell (column, row) of `area`, with the
// `scroll` and `mode` of the drawing; nothing on a border, a marker or the message.
std::optional<size_t> form_row_at(tui::Rect area, const FormState& form, const tui::ScrollState& scroll,
                                  uint16_t column, uint16_t row, WindowMode mode = WindowMode::FollowsFocus);

}  // namespace dyx::forms
