#pragma once
// Small readers of JSON values shared by the schema and the form document readers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.hpp"

namespace dyx::forms {

// A JSON integer of at least 0; fractions (2.0 too) and negative numbers give nothing.
std::optional<uint64_t> json_natural(const Json* value);
// Any JSON number as a double.
std::optional<double> json_double(const Json* value);
// The string members of a list, in order; nothing for anything else.
std::vector<std::string> string_members(const Json* list);

}  // namespace dyx::forms
