#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "forms/form_model.hpp"

namespace dyx::forms {

// The form's message while a field shows an error.
inline constexpr std::string_view kFixErrors = "Please fix the highlighted errors";

// The items of a list field: the text cut at commas, each trimmed, empty ones dropped.
std::vector<std::string> split_items(std::string_view text);

// Checks every field and sets or clears its error (a name that gives no flag is "Invalid field name"); clamps and
// normalises number texts; sets the form message (kFixErrors) or clears it. True when no field has an error.
bool validate_form(FormState& form);

// The light check while typing: a required field holding text must not be blank.
void validate_text_inline(FormField& field);

}  // namespace dyx::forms
