/*
 * Reads numbers and string lists out of JSON values that may be missing; a null pointer or a value
 * of another type gives nothing, so a missing member can be passed straight in.
 */
#include "forms/form_json.hpp"

#include <cctype>

namespace dyx::forms {

std::optional<uint64_t> json_natural(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_unsigned()) return value->get<uint64_t>();
  // A signed integer counts only when it is not negative.
  if (value->is_number_integer() && value->get<int64_t>() >= 0) return uint64_t(value->get<int64_t>());
  return std::nullopt;
}

std::optional<double> json_double(const Json* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::vector<std::string> string_members(const Json* list) {
  std::vector<std::string> out;
  if (list == nullptr || !list->is_array()) return out;
  for (const Json& member : *list) {
    // Members that are not strings are skipped; the rest keep their order.
    if (const auto* text = member.get_ptr<const Json::string_t*>()) out.push_back(*text);
  }
  return out;
}


}  // namespace dyx::forms
