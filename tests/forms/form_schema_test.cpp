/*
 * Checks fields_from_json_schema, which turns the properties of a JSON Schema object into form
 * fields, one per property, with keys in byte order so capitals sort first. title sets the label
 * and required marks fields. A string enum makes a choice field whatever the type says. type picks
 * the kind without regard to case, numeric bounds and array item rules carry over, and a password
 * format or a true writeOnly makes a password field. Input that is not an object, or has no
 * object-valued properties, yields no fields.
 */
#include "forms/form_schema.hpp"

#include <gtest/gtest.h>

#include "support/forms.hpp"

namespace dyx::forms {
namespace {

using Described = std::vector<std::string>;

TEST(FieldsFromJsonSchema, MakesOneFieldPerPropertyInKeyOrder) {
  struct Case {
    std::string name;
    const char* schema;
    Described fields;
  };
  // Values of the wrong JSON type are ignored rather than rejected: a numeric title, a non-string
  // required entry, non-string enum members, a string minimum, a numeric exclusiveMinimum, a
  // negative minItems, a maxItems written as 2.0 and non-object items. A secret number or choice
  // keeps its kind, and format must be exactly password.
  const std::vector<Case> cases = {
      {"not an object", R"([1])", {}},
      {"no properties", R"({"type": "object"})", {}},
      {"properties not an object", R"({"properties": [1]})", {}},
      {"keys sort byte-wise, capitals first",
       R"({"properties": {"zeta": {}, "Alpha": {}, "beta": {}}})",
       {"Alpha Text = ''", "beta Text = ''", "zeta Text = ''"}},
      {"title labels, required set",
       R"({"required": ["name", 3, "ghost"], "properties": {"name": {"title": "Your name"}, "x": {"title": 5}}})",
       {"name Text \"Your name\" * = ''", "x Text = ''"}},
      {"enum wins over the type, string members only",
       R"({"properties": {"e": {"type": "integer", "enum": [1, "a", null, "b"]}, "n": {"enum": [1, 2]}}})",
       {"e Select[a|b] 0/0/0 = ''", "n Select[] 0/0/0 = ''"}},
      {"type compared in lower case",
       R"({"properties": {"b": {"type": "BOOLEAN"}, "o": {"type": "object"}, "t": {"type": 7}}})",
       {"b Bool = off", "o Text = ''", "t Text = ''"}},
      {"integer and number bounds",
       R"({"properties": {
            "i": {"type": "Integer", "minimum": 1, "maximum": 9.5, "multipleOf": 2,
                  "exclusiveMinimum": true, "exclusiveMaximum": false},
            "r": {"type": "number", "minimum": "1", "exclusiveMinimum": 5, "exclusiveMaximum": true}}})",
       {"i Number(int, min 1, max 9.5, mult 2, excl min) = ''", "r Number(real, excl max) = ''"}},
      {"arrays",
       R"({"properties": {
            "a": {"type": "array", "items": {"type": "number"}, "minItems": 2, "maxItems": 2.0},
            "b": {"type": "array", "items": {"type": "INTEGER"}, "minItems": -1, "maxItems": 4},
            "c": {"type": "array", "minItems": 1},
            "d": {"type": "array", "items": "string"},
            "e": {"type": "array", "items": {"enum": ["x", 1, "y"]}},
            "f": {"type": "array", "items": {}}}})",
       {"a Array(number, min 2) = ''", "b Array(integer, max 4) = ''", "c Array(string) = ''",
        "d Array(string) = ''", "e Multi[x|y] .. 0/0 = ''", "f Array(string) = ''"}},
      {"secrets are password fields; a secret number or choice keeps its kind",
       R"({"properties": {
            "a": {"type": "string", "format": "password"}, "b": {"writeOnly": true}, "c": {"writeOnly": "yes"},
            "d": {"format": "Password"}, "e": {"type": "integer", "writeOnly": true},
            "f": {"enum": ["x"], "format": "password"}}})",
       {"a Password = ''", "b Password = ''", "c Text = ''", "d Text = ''", "e Number(int) = ''",
        "f Select[x] 0/0/0 = ''"}},
  };
  for (const Case& c : cases) {
    // An empty expectation means no fields at all, as in the first three cases.
    EXPECT_EQ(testing::describe(fields_from_json_schema(Json::parse(c.schema))), c.fields) << c.name;
  }
}

}  // namespace
}  // namespace dyx::forms
