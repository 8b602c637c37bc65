/*
 * Small builders make a FormField whose label is the same as its name, so describe shows a label
 * only when a test sets a different one. form_of wraps the fields in a FormState titled "Form".
 * describe writes the kind by visiting each alternative of FieldKind, then the value, then each
 * optional property that is set, always in the same order, so whole field lists compare as tables
 * of strings.
 */
#pragma once
// Small builders of form fields and a one-line description of a field, so form tests read as tables.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/number_text.hpp"
#include "forms/form_model.hpp"

namespace dyx::testing {

namespace kinds = forms::kinds;
using forms::FieldKind;
using forms::FieldValue;
using forms::FormField;
using forms::FormState;

// The label is copied from name before name is moved from; swapping these two lines would leave
// the label empty.
inline FormField field(std::string name, FieldKind kind, FieldValue value = std::string()) {
  FormField f;
  f.label = name;
  f.name = std::move(name);
  f.kind = std::move(kind);
  f.value = std::move(value);
  return f;
}
inline FormField text(std::string name, std::string value = "") {
  return field(std::move(name), kinds::Text{}, std::move(value));
}
// The number is given as text, the way the field holds it; n carries any bounds or the integer
// flag.
inline FormField number(std::string name, std::string value, kinds::Number n = {}) {
  return field(std::move(name), n, std::move(value));
}
inline FormField list(std::string name, std::string value, kinds::Array a = {}) {
  return field(std::move(name), a, std::move(value));
}
inline FormField area(std::string name, std::string value) {
  return field(std::move(name), kinds::TextArea{}, std::move(value));
}
inline FormField boolean(std::string name, bool on = false) { return field(std::move(name), kinds::Bool{}, on); }
inline FormField select(std::string name, std::vector<std::string> labels, size_t selected = 0) {
  // The labels serve as the values too, so describe writes no " = values" part for these selects.
  return field(std::move(name), kinds::Select{.labels = labels, .values = labels, .selected = selected});
}
inline FormField multi(std::string name, std::vector<std::string> labels, std::vector<bool> checked = {}) {
  // Pads the flags with false, or cuts them, to one per label, so the default means nothing is
  // checked.
  checked.resize(labels.size());
  return field(std::move(name), kinds::MultiSelect{.labels = labels, .values = labels, .checked = checked});
}
inline FormField required(FormField f) {
  f.required = true;
  return f;
}

// By default the form submits "app save"; passing std::nullopt makes a form with no submit
// command.
inline FormState form_of(std::vector<FormField> fields, std::optional<std::string> submit = "app save") {
  FormState form;
  form.title = "Form";
  form.fields = std::move(fields);
  form.submit = std::move(submit);
  return form;
}

namespace detail {
// Joins items with "|"; an empty list gives "".
inline std::string joined(const platform::TextList& items) {
  std::string out;
  for (const std::string_view item : items) {
    if (!out.empty()) out += "|";
    out += item;
  }
  return out;
}
// Gives "" when the bound is unset, otherwise ", <name> " and the number as
// platform::plain_decimal writes it.
inline std::string bound(const char* name, const std::optional<double>& v) {
  return v ? std::string(", ") + name + " " + platform::plain_decimal(*v) : "";
}
// Written as "selected/offset" of the scroll state, for example "2/0".
inline std::string choice_list(const tui::ScrollState& list) {
  return std::to_string(list.selected) + "/" + std::to_string(list.offset);
}
inline std::string kind_text(const FieldKind& kind) {
  return std::visit(
      forms::PerKind{
          [](const kinds::Text&) -> std::string { return "Text"; },
          [](const kinds::Password&) -> std::string { return "Password"; },
          [](const kinds::TextArea& a) { return "TextArea(" + std::to_string(a.edit_lines) + ")"; },
          [](const kinds::Number& n) {
            return std::string("Number(") + (n.integer ? "int" : "real") + bound("min", n.minimum) +
                   bound("max", n.maximum) + bound("mult", n.multiple_of) + (n.exclusive_minimum ? ", excl min" : "") +
                   (n.exclusive_maximum ? ", excl max" : "") + ")";
          },
          [](const kinds::Array& a) {
            // Indexing by item_kind relies on its values being 0, 1 and 2, in the order string,
            // integer, number.
            static const char* const names[] = {"string", "integer", "number"};
            return std::string("Array(") + names[int(a.item_kind)] +
                   (a.min_items ? ", min " + std::to_string(*a.min_items) : "") +
                   (a.max_items ? ", max " + std::to_string(*a.max_items) : "") + ")";
          },
          [](const kinds::Bool&) -> std::string { return "Bool"; },
          [](const kinds::Select& s) {
            std::string out = "Select[" + joined(s.labels);
            if (s.values != s.labels) out += " = " + joined(s.values);
            // For example, labels {a, b}, selected 1 and a list at 0/0 give "Select[a|b] 1/0/0".
            return out + "] " + std::to_string(s.selected) + "/" + choice_list(s.list);
          },
          [](const kinds::MultiSelect& m) {
            std::string flags;
            // One mark per option, "x" for checked and "." for not; {true, false} gives "x.", and
            // with no options the part is left out.
            for (bool b : m.checked) flags += b ? "x" : ".";
            std::string out = "Multi[" + joined(m.labels);
            if (m.values != m.labels) out += " = " + joined(m.values);
            return out + "]" + (flags.empty() ? "" : " " + flags) + " " + choice_list(m.list);
          }},
      kind);
}
}  // namespace detail

// For example: age Number(int, min 1) "Age" * = '5' group g order 2 ! error
inline std::string describe(const FormField& f) {
  std::string out = f.name + " " + detail::kind_text(f.kind);
  if (f.label != f.name) out += " \"" + f.label + "\"";
  if (f.required) out += " *";
  // A value that f.text() does not give as text is read as a bool with std::get.
  if (const auto* t = f.text()) out += " = '" + *t + "'";
  else out += std::get<bool>(f.value) ? " = on" : " = off";
  if (f.group) out += " group " + *f.group;
  if (f.order) out += " order " + std::to_string(*f.order);
  if (f.options_cmd) out += " cmd " + *f.options_cmd;
  if (f.unwrap) out += " unwrap " + *f.unwrap;
  if (f.max_lines) out += " max_lines " + std::to_string(*f.max_lines);
  if (f.error) out += " ! " + *f.error;
  return out;
}

// One line per field, in the order given.
inline std::vector<std::string> describe(const std::vector<FormField>& fields) {
  std::vector<std::string> out;
  for (const FormField& f : fields) out.push_back(describe(f));
  return out;
}

}  // namespace dyx::testing
