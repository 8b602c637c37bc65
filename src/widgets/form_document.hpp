#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/json.hpp"
#include "platform/result.hpp"
#include "widgets/form_model.hpp"

namespace dyx::widgets {

// Runs a command line ("<program> schema") and gives its JSON answer, or nothing when it fails.
using SchemaLookup = std::function<std::optional<Json>(const std::string& cmdline)>;

// A document whose "type" is "form" in any letter case.
bool is_form_document(const Json& document);

// The form a form document describes: its field list, or, without fields, the input schema that the submit
// command's program reports for the submit command's sub-command; then the overrides, then the fields sorted
// by group and order. A malformed field list gives the error text to show instead.
Result<FormState> form_from_document(const Json& document, const SchemaLookup& lookup);

}  // namespace dyx::widgets
