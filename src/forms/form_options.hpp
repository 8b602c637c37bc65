#pragma once
// Choices loaded from a command, put into a choice field without changing what the user chose.
#include "forms/form_model.hpp"

namespace dyx::forms {

// Gives a Select or MultiSelect field the loaded choices (other kinds are left alone). Each chosen value that is
// still offered stays chosen, and the open list's cursor stays on its value; a chosen value that vanished is
// dropped (a Select falls back to the first choice) and the field's error names it. A field the user had not
// changed takes the new choices into its snapshot as well, so a load alone never makes the form changed.
// The field must belong to the form; `fresh_until` is when the choices go stale.
void load_choices(FormState& form, FormField& field, platform::TextList labels, platform::TextList values,
                  std::optional<OptionsClock::time_point> fresh_until);

}  // namespace dyx::forms
