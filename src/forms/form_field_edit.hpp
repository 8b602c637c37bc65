#pragma once
// Editing operations on one field, as the form's keys use them.
#include <string>

#include "forms/form_model.hpp"

namespace dyx::forms {

// Up (+1) or Down (-1) on a number field: one step (1, 0.1, or the multiple), kept within the bounds and on a
// multiple, written back as text.
void step_number_value(FormField& field, const kinds::Number& number, int direction);

// Whether the field's choices should be (re)loaded at `now`: never without a command, always before the first
// load, then only once they went stale.
bool should_fetch_options(const FormField& field, OptionsClock::time_point now);

// Backspace in a list text: after a separator the whole last item goes, otherwise one character.
void erase_list_tail(std::string& text);

// Backspace in any other text: the last character (a whole UTF-8 sequence).
void erase_last_char(std::string& text);

// Whether a number field accepts the typed character: digits, "-" first, one "." unless integer.
bool number_accepts(const std::string& text, bool integer, char32_t c);

}  // namespace dyx::forms
