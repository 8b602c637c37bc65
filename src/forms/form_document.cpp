/*
 * Reads a form document's JSON into a FormState. The field list is checked first, then each listed
 * field becomes a FormField whose kind follows its type; when none are listed, the fields come
 * from the input schema that a separate answer gives for the submit command's second word.
 * Overrides keyed by field name then change label, kind, default and more, and a stable sort
 * orders the fields by group and order. schema_command builds the line whose answer
 * form_from_document later takes as `schema`, and both split the submit command through
 * program_and_sub_command.
 */
#include "forms/form_document.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/ascii.hpp"
#include "platform/placeholders.hpp"
#include "platform/word_split.hpp"
#include "forms/form_cmdline.hpp"
#include "forms/form_json.hpp"
#include "forms/form_schema.hpp"

namespace dyx::forms {
namespace {

bool is_choice_type(const std::string& type) {
  // Both spellings of the multiple choice type pass here; kind_for_type tests "select" first, so
  // either of them falls through to MultiSelect.
  return type == "select" || type == "multiselect" || type == "multi-select";
}

std::string field_type(const Json& field) {
  const std::string* type = json_string(field, "type");
  // A field without a type counts as "text", and lower-casing lets "Select" and "SELECT" match the
  // checks below.
  return platform::ascii_lower(type ? *type : "text");
}

// The first problem of the field list, if any.
std::optional<FormProblem> field_list_problem(const Json* fields) {
  // No "fields" key is not a problem: the form can then come from the schema answer.
  if (fields == nullptr) return std::nullopt;
  if (!fields->is_array()) return FormProblem{"/fields", "fields must be an array"};
  for (size_t i = 0; i < fields->size(); ++i) {
    const Json& field = (*fields)[i];
    // `at` names the field in the message text, `pointer` locates it as a JSON pointer; the third
    // field gives "fields[2]" and "/fields/2".
    const std::string at = "fields[" + std::to_string(i) + "]";
    const std::string pointer = "/fields/" + std::to_string(i);
    if (!field.is_object()) return FormProblem{pointer, at + " must be an object"};
    const std::string* name = json_string(field, "name");
    if (name == nullptr) return FormProblem{pointer, at + ": missing 'name'"};
    const Json* options = json_member(field, "options");
    // An "options" value that is not an array counts as absent, so such a choice field still needs
    // an options_cmd string.
    if (is_choice_type(field_type(field)) && !(options && options->is_array()) && !json_string(field, "options_cmd")) {
      return FormProblem{pointer, at + " (name='" + *name + "'): select/multiselect requires 'options' or 'options_cmd'"};
    }
  }
  return std::nullopt;
}

std::optional<std::string> optional_string(const Json& object, std::string_view key) {
  const std::string* text = json_string(object, key);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

FieldKind kind_for_type(const std::string& type, std::vector<std::string> options) {
  if (type == "bool" || type == "boolean" || type == "checkbox") return kinds::Bool{};
  if (type == "password") return kinds::Password{};
  if (type == "textarea") return kinds::TextArea{};
  // Labels and values are the same strings; nothing is selected beyond the kind's default.
  if (type == "select") return kinds::Select{.labels = options, .values = options};
  if (is_choice_type(type)) {
    // One unchecked flag per option, so `checked` always has as many entries as `labels`.
    std::vector<bool> checked(options.size());
    return kinds::MultiSelect{.labels = options, .values = options, .checked = std::move(checked)};
  }
  return kinds::Text{};
}

FormField field_from_object(const Json& object) {
  FormField field;
  // The dereference relies on field_list_problem having found a string name; form_from_document
  // runs that check before calling here.
  field.name = *json_string(object, "name");
  field.label = optional_string(object, "label").value_or(field.name);
  field.required = json_bool(object, "required").value_or(false);
  field.kind = kind_for_type(field_type(object), string_members(json_member(object, "options")));
  // A Bool field holds a bool, every other kind a string, so a missing default becomes false or
  // the empty string to match.
  if (field.is<kinds::Bool>()) field.value = json_bool(object, "default").value_or(false);
  else field.value = optional_string(object, "default").value_or("");
  field.options_cmd = optional_string(object, "options_cmd");
  field.unwrap = optional_string(object, "unwrap");
  field.max_lines = json_natural(json_member(object, "max_lines"));
  return field;
}

std::optional<std::string> submit_command(const Json& document) {
  const Json* submit = json_member(document, "submit");
  std::optional<std::string> command = submit ? optional_string(*submit, "command") : std::nullopt;
  // "submit.command" wins; a submit object without a command still falls back to the top-level
  // "command".
  return command ? command : optional_string(document, "command");
}

// The words W0 and W1 the submit command runs, when it has two or more: placeholders first, then splitting.
std::optional<std::pair<std::string, std::string>> program_and_sub_command(const std::optional<std::string>& submit) {
  if (!submit) return std::nullopt;
  auto words = platform::split_words(platform::expand_cmdline_env(*submit));
  // A line the splitter rejects, or one with a single word, gives nothing, and so no schema
  // command and no schema fields.
  if (!words || words->size() < 2) return std::nullopt;
  return std::pair{(*words)[0], (*words)[1]};
}

// A word that expanding and splitting a line give back as it is: quoted for the splitter, and with every "${"
// broken by an empty quoted piece, so that no placeholder is found in it.
std::string unexpanded_word(const std::string& word) {
  const std::string quoted = quote_word(word);
  std::string out;
  size_t from = 0;
  // Each "${" keeps its "$", gets "''", and the scan resumes at the "{": "x${y" becomes "x$''{y",
  // which splitting turns back into "x${y" but in which expansion finds no placeholder.
  for (size_t at; (at = quoted.find("${", from)) != std::string::npos; from = at + 1) {
    out.append(quoted, from, at + 1 - from);
    out += "''";
  }
  return out.append(quoted, from);
}

// The input schema of sub-command W1 in the answer of the program W0 of the submit command.
std::vector<FormField> fields_from_schema_answer(const std::optional<std::string>& submit,
                                                 const std::optional<Json>& answer) {
  const auto words = program_and_sub_command(submit);
  if (!words || !answer) return {};
  const Json* data = json_member(*answer, "data");
  // The command list is read from "data" when the answer has it, otherwise from the answer itself.
  const Json* commands = json_member(data ? *data : *answer, "commands");
  if (commands == nullptr || !commands->is_array()) return {};
  for (const Json& command : *commands) {
    const std::string* name = json_string(command, "name");
    // The first command named W1 decides; a match without "input_schema" gives no fields instead
    // of searching on.
    if (name == nullptr || *name != words->second) continue;
    const Json* schema = json_member(command, "input_schema");
    return schema ? fields_from_json_schema(*schema) : std::vector<FormField>{};
  }
  return {};
}

void override_widget(FormField& field, const Json& override, const std::string& widget) {
  if (widget == "select") {
    std::vector<std::string> options = string_members(json_member(override, "options"));
    // The whole kind is replaced, so any earlier choices or selection are dropped.
    field.kind = kinds::Select{.labels = options, .values = options};
  } else if (widget == "checkbox") {
    field.kind = kinds::Bool{};
    // A Bool field must hold a bool, so the earlier text value would no longer fit the kind.
    field.value = false;
  } else if (widget == "password") {
    field.kind = kinds::Password{};
  } else if (widget == "textarea") {
    const auto edit_lines = json_natural(json_member(override, "edit_lines"));
    field.kind = kinds::TextArea{.edit_lines = edit_lines.value_or(kinds::TextArea::kEditLines)};
  } else {
    field.kind = kinds::Text{};
  }
}

void override_default(FormField& field, const Json& value) {
  // Null unless the default is a string; each kind below takes only the JSON type it can hold and
  // otherwise keeps its value.
  const auto* text = value.get_ptr<const Json::string_t*>();
  std::visit(PerKind{[&](const kinds::Bool&) {
                       if (value.is_boolean()) field.value = value.get<bool>();
                     },
                     [&](kinds::Select& select) {
                       if (text == nullptr) return;
                       const auto found = std::find(select.labels.begin(), select.labels.end(), *text);
                       // The text is matched against the labels; without a match `selected` keeps
                       // its earlier index while the value still takes the text.
                       if (found != select.labels.end()) select.selected = size_t(found - select.labels.begin());
                       field.value = *text;
                     },
                     [&](const OneOf<kinds::Text, kinds::Password, kinds::TextArea, kinds::Number, kinds::Array,
                                     kinds::MultiSelect> auto&) {
                       if (text != nullptr) field.value = *text;
                     }},
             field.kind);
}

void apply_override(FormField& field, const Json& override) {
  if (auto label = optional_string(override, "label")) field.label = std::move(*label);
  if (auto required = json_bool(override, "required")) field.required = *required;
  if (auto group = optional_string(override, "group")) field.group = std::move(*group);
  // Keeping the low 32 bits wraps large values: 4294967297 gives 1, and -1 stays -1.
  if (const Json* order = json_member(override, "order"); order && order->is_number_integer()) {
    // The low 32 bits, whatever the sign.
    field.order = int32_t(uint32_t(order->is_number_unsigned() ? order->get<uint64_t>() : uint64_t(order->get<int64_t>())));
  }
  // The widget is applied before the default, so the default is read against the new kind: widget
  // "checkbox" with default true ends checked.
  if (auto widget = optional_string(override, "widget")) override_widget(field, override, platform::ascii_lower(*widget));
  if (const Json* value = json_member(override, "default")) override_default(field, *value);
  if (auto command = optional_string(override, "options_cmd")) {
    field.options_cmd = std::move(*command);
    // The unwrap is replaced with the command, even by nothing, so an older unwrap never pairs
    // with a new command.
    field.unwrap = optional_string(override, "unwrap");
  }
  // Only a natural number replaces max_lines; anything else leaves the earlier limit.
  if (auto lines = json_natural(json_member(override, "max_lines"))) field.max_lines = lines;
}

void apply_overrides(std::vector<FormField>& fields, const Json* overrides) {
  if (overrides == nullptr || !overrides->is_object()) return;
  for (const auto& [name, override] : overrides->items()) {
    // Names with no matching field are ignored; with duplicate field names only the first one gets
    // the override.
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const FormField& f) { return f.name == name; });
    if (field != fields.end()) apply_override(*field, override);
  }
}

}  // namespace

bool is_form_document(const Json& document) {
  const std::string* type = json_string(document, "type");
  return type && platform::ascii_lower(*type) == "form";
}

std::optional<std::string> schema_command(const Json& document) {
  const Json* listed = json_member(document, "fields");
  // A non-empty list, or a "fields" value that is not an array, means no schema command; an empty
  // array counts as no list.
  if (listed && !(listed->is_array() && listed->empty())) return std::nullopt;
  const auto words = program_and_sub_command(submit_command(document));
  if (!words) return std::nullopt;
  // A submit of "/opt/my tool/app run" gives words "/opt/my tool/app" and "run", so the line is
  // the program in single quotes followed by " schema".
  return unexpanded_word(words->first) + " schema";
}

const FormDocumentKeys& form_document_keys() {
  static constexpr std::string_view kDocument[] = {"type", "title", "submit", "command", "fields", "overrides"};
  static constexpr std::string_view kSubmit[] = {"command"};
  static constexpr std::string_view kField[] = {"name",    "label",       "type",   "required", "default",
                                                "options", "options_cmd", "unwrap", "max_lines"};
  static constexpr std::string_view kOverride[] = {"label",      "required", "group",       "order",  "widget",   "options",
                                                   "edit_lines", "default",  "options_cmd", "unwrap", "max_lines"};
  // The spans view static arrays, so the returned reference stays valid for the life of the
  // program.
  static const FormDocumentKeys keys{kDocument, kSubmit, kField, kOverride};
  return keys;
}

std::optional<FormProblem> form_document_problem(const Json& document) {
  return field_list_problem(json_member(document, "fields"));
}

Result<FormState> form_from_document(const Json& document, const std::optional<Json>& schema) {
  const Json* listed = json_member(document, "fields");
  // The same check as form_document_problem, but only its text is returned and the pointer is
  // dropped.
  if (auto problem = field_list_problem(listed)) return fail(std::move(problem->text));

  FormState form;
  form.title = optional_string(document, "title").value_or("Form");
  form.submit = submit_command(document);

  if (listed) {
    for (const Json& object : *listed) form.fields.push_back(field_from_object(object));
  }
  // Schema fields are used only when the document lists none, as with a missing key or an empty
  // array.
  if (form.fields.empty()) form.fields = fields_from_schema_answer(form.submit, schema);
  apply_overrides(form.fields, json_member(document, "overrides"));
  // Fields without a group sort with the empty name, ahead of every named group; within a group,
  // fields without an order come last, and the stable sort keeps document order among equal keys.
  std::stable_sort(form.fields.begin(), form.fields.end(), [](const FormField& a, const FormField& b) {
    const std::string_view group_a = a.group ? std::string_view(*a.group) : "";
    const std::string_view group_b = b.group ? std::string_view(*b.group) : "";
    if (group_a != group_b) return group_a < group_b;
    constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
    return a.order.value_or(kLast) < b.order.value_or(kLast);
  });
  return form;
}

}  // namespace dyx::forms
