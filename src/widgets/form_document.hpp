#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.hpp"
#include "platform/result.hpp"
#include "widgets/form_model.hpp"

namespace dyx::widgets {

// Runs a command line ("<program> schema") and gives its JSON answer, or nothing when it fails.
using SchemaLookup = std::function<std::optional<Json>(const std::string& cmdline)>;

// The schema lookup of a form without fields: `cmdline` runs the submit command's program with the word
// "schema" (written so that expanding and splitting it gives exactly those two words: the program is the one
// the submit runs, even when its path holds blanks), and `command` is the sub-command whose input schema the
// form takes. Nothing for a submit command of fewer than two words.
struct SchemaQuery {
  std::string cmdline;
  std::string command;
};
std::optional<SchemaQuery> schema_query(const std::string& submit);

// The fields of `command`'s input schema in a schema answer ("data" is optional around "commands").
std::vector<FormField> fields_from_schema_answer(const Json& answer, const std::string& command);

// A document whose "type" is "form" in any letter case.
bool is_form_document(const Json& document);

// The form a form document describes: its field list, or, without fields, the input schema that the submit
// command's program reports for the submit command's sub-command; then the overrides, then the fields sorted
// by group and order. A malformed field list gives the error text to show instead.
Result<FormState> form_from_document(const Json& document, const SchemaLookup& lookup);

}  // namespace dyx::widgets
