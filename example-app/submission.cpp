/*
 * Builds a JSON input schema from a table of Field descriptions and checks command-line
 * submissions against that same table. check_submission matches each "--flag" word to the field
 * whose kebab_case name it spells and groups value words per field. check_field then checks the
 * fields in table order, filling a Verdict with values, field or item problems, or one refusal.
 * answer_submission prints either the accepted values or errors listed as loc/msg/type entries.
 */
#include "submission.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace dyx::example_app {
namespace {

bool is_list(FieldType type) {
  return type == FieldType::Choices || type == FieldType::IntegerList || type == FieldType::TextList;
}

// The shortest text that reads back to the same double: 18, 0.25.
std::string number_text(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <typename T>
std::optional<T> parse_whole(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12.0" stops at the dot and "12abc" at the letters, so both
  // are refused, as is an empty string.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> parse_number(std::string_view text) {
  auto value = parse_whole<double>(text);
  // from_chars accepts "inf" and "nan"; they are refused here so bounds compare against real
  // numbers.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Whole bounds are written as integers (128, not 128.0), as a hand-written schema would have them.
Json schema_number(double value) {
  // Below 9e15 every whole double is exact in int64 (doubles are exact up to 2^53, about
  // 9.007e15), so 128.0 becomes 128 while 0.5 and 1e20 stay doubles.
  const bool whole = std::trunc(value) == value && std::abs(value) < 9e15;
  return whole ? Json(int64_t(value)) : Json(value);
}

Json property(const Field& field) {
  Json bounds = Json::object();
  if (field.minimum) bounds["minimum"] = schema_number(*field.minimum);
  if (field.exclusive_minimum) bounds["exclusiveMinimum"] = true;
  if (field.maximum) bounds["maximum"] = schema_number(*field.maximum);
  if (field.multiple_of) bounds["multipleOf"] = schema_number(*field.multiple_of);
  // The type starts as "array" and the switch overwrites it for the single-value types, so the
  // three list types keep it.
  Json property = {{"title", field.title}, {"type", "array"}};
  switch (field.type) {
    case FieldType::Text: property["type"] = "string"; break;
    case FieldType::Integer: property["type"] = "integer"; break;
    case FieldType::Number: property["type"] = "number"; break;
    case FieldType::Boolean: property["type"] = "boolean"; break;
    case FieldType::Choice: property.update({{"type", "string"}, {"enum", field.choices}}); break;
    case FieldType::Choices: property["items"] = {{"type", "string"}, {"enum", field.choices}}; break;
    case FieldType::IntegerList: property["items"] = {{"type", "integer"}}; break;
    case FieldType::TextList: property["items"] = {{"type", "string"}}; break;
  }
  // A list's bounds hold for each of its items.
  (is_list(field.type) ? property["items"] : property).update(bounds);
  if (field.max_items) property["maxItems"] = *field.max_items;
  return property;
}

std::optional<std::string> bound_problem(const Field& field, double value) {
  // With exclusive_minimum set, a value equal to the minimum fails: minimum 0 refuses 0 but takes
  // 0.1, while without it 0 passes.
  if (field.minimum && (field.exclusive_minimum ? value <= *field.minimum : value < *field.minimum)) {
    return (field.exclusive_minimum ? "Must be greater than " : "Must be at least ") + number_text(*field.minimum);
  }
  if (field.maximum && value > *field.maximum) return "Must be at most " + number_text(*field.maximum);
  // A zero multiple_of is skipped to avoid dividing by zero. The tolerance absorbs binary
  // rounding: 0.3 / 0.1 is 2.9999999999999996, within 1e-9 of 3, so 0.3 passes.
  if (field.multiple_of && *field.multiple_of != 0) {
    const double quotient = value / *field.multiple_of;
    if (std::abs(quotient - std::round(quotient)) > 1e-9) {
      return "Must be a multiple of " + number_text(*field.multiple_of);
    }
  }
  return std::nullopt;
}

std::optional<std::string> choice_problem(const Field& field, std::string_view value) {
  if (std::find(field.choices.begin(), field.choices.end(), value) != field.choices.end()) return std::nullopt;
  std::string message = "Must be one of:";
  for (size_t i = 0; i < field.choices.size(); ++i) message += (i ? ", " : " ") + std::string(field.choices[i]);
  return message;
}

// One value of a field (or one item of a list field): its JSON form, or what is wrong with it.
struct Checked {
  Json value;
  std::optional<std::string> problem;
};

// A problem comes with a value, not instead of one: bad text gives null and a bounds failure keeps
// the number, so lists keep one slot per item. Text and TextList take any text.
Checked check_value(const Field& field, std::string_view text) {
  switch (field.type) {
    case FieldType::Integer:
    case FieldType::IntegerList: {
      auto value = parse_whole<int64_t>(text);
      if (!value) return {nullptr, "Not an integer"};
      return {*value, bound_problem(field, double(*value))};
    }
    case FieldType::Number: {
      auto value = parse_number(text);
      if (!value) return {nullptr, "Not a number"};
      return {*value, bound_problem(field, *value)};
    }
    case FieldType::Choice:
    case FieldType::Choices: return {text, choice_problem(field, text)};
    default: return {text, std::nullopt};
  }
}

void check_field(const Field& field, const std::vector<std::string_view>& texts, Verdict& verdict) {
  const std::string name(field.name);
  auto complain = [&](std::string message, std::optional<size_t> item = std::nullopt) {
    verdict.problems.push_back({name, item, std::move(message)});
  };
  if (field.type == FieldType::Boolean) {
    // A boolean always gets a value: true if its flag appeared at least once, false otherwise, so
    // a required boolean never complains.
    verdict.values[name] = !texts.empty();
    return;
  }
  // A single empty value on a non-list field counts as not given, as with --email ''; in a list an
  // empty item is kept and checked like the others.
  if (texts.empty() || (!is_list(field.type) && texts.size() == 1 && texts[0].empty())) {
    if (field.required) complain("Field required");
    return;
  }
  if (!is_list(field.type)) {
    if (texts.size() > 1) return complain("Given more than once");
    Checked checked = check_value(field, texts[0]);
    if (checked.problem) return complain(std::move(*checked.problem));
    verdict.values[name] = std::move(checked.value);
    return;
  }
  // Over the limit, the whole list is refused with one complaint, and no items are checked or
  // stored.
  if (field.max_items && texts.size() > *field.max_items) {
    return complain("At most " + std::to_string(*field.max_items) + " items");
  }
  Json items = Json::array();
  for (size_t i = 0; i < texts.size(); ++i) {
    Checked checked = check_value(field, texts[i]);
    // Bad items are reported by index but still pushed, so the indexes in the problems match
    // positions in the list.
    if (checked.problem) complain(std::move(*checked.problem), i);
    items.push_back(std::move(checked.value));
  }
  verdict.values[name] = std::move(items);
}

}  // namespace

// Underscores become hyphens and each capital becomes a hyphen plus its lower case, except at the
// start: user_name and userName both give user-name, and Name gives name.
std::string kebab_case(std::string_view name) {
  std::string flag;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_') {
      flag += '-';
    } else if (c >= 'A' && c <= 'Z') {
      if (i != 0) flag += '-';
      flag += char(c - 'A' + 'a');
    } else {
      flag += c;
    }
  }
  return flag;
}

Json input_schema(std::span<const Field> fields) {
  Json properties = Json::object();
  Json required = Json::array();
  for (const Field& field : fields) {
    properties[std::string(field.name)] = property(field);
    if (field.required) required.push_back(field.name);
  }
  return {{"type", "object"}, {"properties", std::move(properties)}, {"required", std::move(required)}};
}

Verdict check_submission(std::span<const Field> fields, const Args& args) {
  Verdict verdict;
  std::map<const Field*, std::vector<std::string_view>> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view word = args[i];
    auto field = std::find_if(fields.begin(), fields.end(), [&](const Field& f) {
      return word.starts_with("--") && kebab_case(f.name) == word.substr(2);
    });
    if (field == fields.end()) {
      verdict.refusal = (word.starts_with("--") ? "Unknown option " : "Unexpected argument ") + std::string(word);
      return verdict;
    }
    auto& texts = given[&*field];
    if (field->type == FieldType::Boolean) {
      texts.push_back("true");
    } else if (i + 1 < args.size()) {
      // The next word is taken as the value even when it starts with "--": "--email --role" gives
      // email the text --role.
      texts.push_back(args[++i]);
    } else {
      verdict.refusal = "Missing value after " + std::string(word);
      return verdict;
    }
  }
  for (const Field& field : fields) check_field(field, given[&field], verdict);
  return verdict;
}

int answer_submission(const SubmitCommand& command, const Args& args) {
  Verdict verdict = check_submission(command.fields, args);
  // rules run only when the table's own checks passed, and they can add problems or a refusal, so
  // accepted() is asked again below.
  if (verdict.accepted() && command.rules) command.rules(verdict);
  Json data = {{"args", Json(args)}};
  if (verdict.accepted()) {
    data["message"] = command.saved_message;
    data["values"] = std::move(verdict.values);
    print_answer({{"ok", true}, {"data", std::move(data)}});
    return 0;
  }
  Json errors = Json::array();
  for (const Problem& problem : verdict.problems) {
    Json loc = Json::array({"body", problem.field});
    if (problem.item) loc.push_back(*problem.item);
    errors.push_back({{"loc", std::move(loc)}, {"msg", problem.message}, {"type", "value_error"}});
  }
  // A refusal's text replaces the generic message; problems appear under details.errors, each
  // located as body, field name and, for a list item, its index. Without rejects_on_stderr a
  // rejection still exits 0.
  data["message"] = verdict.refusal.value_or("Validation failed");
  if (!errors.empty()) data["details"] = {{"errors", std::move(errors)}};
  if (command.rejects_on_stderr) {
    print_answer({{"type", "error"}, {"data", std::move(data)}}, stderr);
    return 1;
  }
  print_answer({{"ok", false}, {"data", std::move(data)}});
  return 0;
}

}  // namespace dyx::example_app
