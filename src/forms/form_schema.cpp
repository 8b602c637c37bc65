/*
 * Turns the properties of a JSON Schema object into form fields. A property's kind is chosen in
 * order: an enum list gives a Select, then the lower-cased type picks Bool, a bounded Number, or a
 * list or multiple choice from its items, and otherwise the format and writeOnly keywords decide
 * between Password and Text. Labels come from "title", falling back to the property name, and a
 * field is required when its name is in the schema's top-level "required" list.
 */
#include "forms/form_schema.hpp"

#include <set>
#include <string>
#include <utility>

#include "platform/ascii.hpp"
#include "forms/form_json.hpp"

namespace dyx::forms {
namespace {

std::string type_of(const Json& property) {
  const std::string* type = json_string(property, "type");
  // A missing type reads as "string"; case is ignored, so "Integer" counts as an integer.
  return platform::ascii_lower(type ? *type : "string");
}

// Each bound is kept only when it is a JSON number; the exclusive keywords are read only as
// booleans.
kinds::Number number_kind(const Json& property, bool integer) {
  return kinds::Number{
      .minimum = json_double(json_member(property, "minimum")),
      .maximum = json_double(json_member(property, "maximum")),
      .multiple_of = json_double(json_member(property, "multipleOf")),
      .integer = integer,
      // A number here is the newer form of the keyword, which this reader does not know.
      .exclusive_minimum = json_bool(property, "exclusiveMinimum").value_or(false),
      .exclusive_maximum = json_bool(property, "exclusiveMaximum").value_or(false),
  };
}

FieldKind array_kind(const Json& property) {
  const Json* items = json_member(property, "items");
  // Without an items object the field is a plain string list, and minItems and maxItems are not
  // read.
  if (items == nullptr || !items->is_object()) return kinds::Array{};
  // An enum among the items gives a multiple choice whose labels and values are its strings, none
  // checked.
  if (const Json* choices = json_member(*items, "enum"); choices && choices->is_array()) {
    std::vector<std::string> values = string_members(choices);
    return kinds::MultiSelect{.labels = values, .values = values, .checked = std::vector<bool>(values.size())};
  }
  // An item type of "integer" or "number" turns on per-item checks; any other reads as strings.
  const std::string item_type = type_of(*items);
  return kinds::Array{
      .min_items = json_natural(json_member(property, "minItems")),
      .max_items = json_natural(json_member(property, "maxItems")),
      .item_kind = item_type == "integer"  ? kinds::ItemKind::Integer
                   : item_type == "number" ? kinds::ItemKind::Number
                                           : kinds::ItemKind::String,
  };
}

FieldKind kind_of(const Json& property) {
  // An enum wins over the type, and only its string members become choices, so an enum of numbers
  // gives a Select with no choices.
  if (const Json* choices = json_member(property, "enum"); choices && choices->is_array()) {
    std::vector<std::string> values = string_members(choices);
    return kinds::Select{.labels = values, .values = values};
  }
  const std::string type = type_of(property);
  if (type == "boolean") return kinds::Bool{};
  if (type == "integer" || type == "number") return number_kind(property, type == "integer");
  if (type == "array") return array_kind(property);
  // A secret is typed masked and never shown in the clear.
  const std::string* format = json_string(property, "format");
  // Either keyword alone makes a password field; writeOnly counts only when it is the boolean
  // true.
  if ((format && *format == "password") || json_bool(property, "writeOnly") == true) return kinds::Password{};
  return kinds::Text{};
}

}  // namespace

std::vector<FormField> fields_from_json_schema(const Json& schema) {
  std::vector<FormField> fields;
  const Json* properties = json_member(schema, "properties");
  // A schema without a "properties" object gives no fields.
  if (properties == nullptr || !properties->is_object()) return fields;
  const std::set<std::string> required = [&] {
    const std::vector<std::string> names = string_members(json_member(schema, "required"));
    return std::set<std::string>(names.begin(), names.end());
  }();
  for (const auto& [name, property] : properties->items()) {
    FormField field;
    field.name = name;
    const std::string* title = json_string(property, "title");
    field.label = title ? *title : name;
    field.required = required.contains(name);
    field.kind = kind_of(property);
    // A Bool must hold a boolean, while a new field's value starts as an empty string.
    if (field.is<kinds::Bool>()) field.value = false;
    fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace dyx::forms
