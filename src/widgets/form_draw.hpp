#pragma once
#include "tui/frame.hpp"
#include "tui/rect.hpp"
#include "widgets/form_model.hpp"

namespace dyx::widgets {

// The form in a bordered box: a line (or a few) per field under its group heading, errors in red, the open
// choice list, then the Save, Reset and Cancel buttons and the message. What does not fit is cut at the bottom,
// and only what fits is built. `blink` shows the caret after the value being edited.
void draw_form(tui::Frame& frame, tui::Rect area, const FormState& form, bool focused, bool blink);

}  // namespace dyx::widgets
