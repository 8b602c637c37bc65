#pragma once
// Password values never reach the screen: texts that may carry them show a mask instead.
#include <string>
#include <vector>

#include "forms/form_model.hpp"

namespace dyx::forms {

inline constexpr const char* kMaskedValue = "••••••";

// The filled-in Password values of the form, each as typed and as it is written inside a JSON string.
std::vector<std::string> secrets_of(const FormState& form);

// The text with every occurrence of a secret replaced by the mask.
std::string hide_secrets(std::string text, const std::vector<std::string>& secrets);

}  // namespace dyx::forms
