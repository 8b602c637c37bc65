#pragma once
#include <cstddef>

#include "tui/frame.hpp"
#include "tui/rect.hpp"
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

// The form in a bordered box: a line (or a few) per field under its group heading, errors in red, the open
// choice list, then the Save, Reset and Cancel buttons, and the message with each of its lines on a row. A form
// taller than its box scrolls from `first_line` just enough to show the highlighted field or button, and keeps
// the message in view below it. `blink` shows the caret after the value being edited. Returns the first line
// shown, to be passed back at the next frame.
size_t draw_form(tui::Frame& frame, tui::Rect area, const FormState& form, bool focused, bool blink,
                 size_t first_line = 0);

}  // namespace dyx::forms
