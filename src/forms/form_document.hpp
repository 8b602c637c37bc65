#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "platform/result.hpp"
#include "forms/form_model.hpp"

namespace dyx::forms {

// A document whose "type" is "form" in any letter case.
bool is_form_document(const Json& document);

// The command whose answer the form's fields come from ("<program> schema", from the submit command
// "<program> <sub-command> …"): only for a document that lists no fields and has a submit command of two words
// or more. The words are those the submit runs (placeholders filled in, then split), and the line is written so
// that expanding and splitting it gives exactly the program and "schema", even when the program's path holds
// blanks.
std::optional<std::string> schema_command(const Json& document);

struct FormProblem {
  std::string pointer;  // JSON pointer of the value at fault
  std::string text;
};

// The keys this reader knows in each place of a form document, for telling a misspelt one.
struct FormDocumentKeys {
  std::span<const std::string_view> document, submit, field, override;
};
const FormDocumentKeys& form_document_keys();

// The first problem of the field list, which keeps the form from being built.
std::optional<FormProblem> form_document_problem(const Json& document);

// The form a form document describes: its field list, or, without fields, the input schema that `schema` (the
// answer of schema_command, nothing when it failed) gives for the submit command's sub-command; then the
// overrides, then the fields sorted by group and order. A malformed field list gives the error text to show
// instead.
Result<FormState> form_from_document(const Json& document, const std::optional<Json>& schema);

}  // namespace dyx::forms
