/*
 * Collects the non-empty texts of the form's Password fields, in field order, leaving every other
 * kind out.
 */
#include "forms/form_secrets.hpp"

namespace dyx::forms {

std::vector<std::string> secrets_of(const FormState& form) {
  std::vector<std::string> secrets;
  for (const FormField& field : form.fields) {
    const std::string* text = field.text();
    if (field.is<kinds::Password>() && text != nullptr && !text->empty()) secrets.push_back(*text);
  }
  return secrets;
}

}  // namespace dyx::forms
