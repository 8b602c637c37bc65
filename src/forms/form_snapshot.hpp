#pragma once
// The form as it was opened: taken once, compared after every change, restored by Reset.
#include "forms/form_model.hpp"

namespace dyx::forms {

// One snapshot per field, in field order; the form is then clean.
void capture_initial(FormState& form);

// Whether any field differs from the first snapshot of its name; stored in `dirty` too.
bool compute_dirty(FormState& form);

// Every field with a snapshot gets its value (or choice) back and loses its error; the message becomes
// "Reset to defaults". A choice whose value is no longer offered cannot come back: what Reset leaves is taken
// as the new snapshot, so the form is clean afterwards. Returns the new `dirty` (false).
bool reset_to_initial(FormState& form);

// Whether the field differs from the first snapshot of its name (false without one).
bool field_changed(const FormState& form, const FormField& field);

// The first snapshot of the field's name takes the field as it is now.
void retake_snapshot(FormState& form, const FormField& field);

}  // namespace dyx::forms
