#pragma once
// The passwords a form holds, which texts that may echo them mask (platform/secret_mask.hpp).
#include <string>
#include <vector>

#include "forms/form_model.hpp"

namespace dyx::forms {

// The filled-in Password values of the form, as typed.
std::vector<std::string> secrets_of(const FormState& form);

}  // namespace dyx::forms
