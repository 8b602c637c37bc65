#pragma once
// The form as it was opened: taken once, compared after every change, restored by Reset.
#include "widgets/form_model.hpp"

namespace dyx::widgets {

// One snapshot per field, in field order; the form is then clean.
void capture_initial(FormState& form);

// Whether any field differs from the first snapshot of its name; stored in `dirty` too.
bool compute_dirty(FormState& form);

// Every field with a snapshot gets its value (or choice) back and loses its error; the message becomes
// "Reset to defaults". Returns the new `dirty`.
bool reset_to_initial(FormState& form);

}  // namespace dyx::widgets
