#pragma once
// Submit commands are described by one field table: it gives the input schema the interface builds its form
// from, and it parses and checks the flags the form sends back, so the two cannot drift apart.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app.hpp"

namespace dyx::example_app {

enum class FieldType { Text, Integer, Number, Boolean, Choice, Choices, IntegerList, TextList };

struct Field {
  std::string_view name;  // the schema key; its kebab-case form is the flag
  std::string_view title;
  FieldType type = FieldType::Text;
  bool required = false;
  std::vector<std::string_view> choices = {};
  std::optional<double> minimum = {};
  std::optional<double> maximum = {};
  std::optional<double> multiple_of = {};
  bool exclusive_minimum = false;
  std::optional<uint64_t> max_items = {};
};

// A complaint about one field, or about one item of a list field.
struct Problem {
  std::string field;
  std::optional<size_t> item;
  std::string message;
};

struct Verdict {
  Json values = Json::object();  // field name -> value, for the fields given
  std::vector<Problem> problems;
  std::optional<std::string> refusal;  // the submission as a whole is refused
  bool accepted() const { return problems.empty() && !refusal; }
};

struct SubmitCommand {
  std::string_view name;
  std::string_view description;
  std::span<const Field> fields;
  // The application's own rules, beyond what the schema can say; they see only well-formed values.
  void (*rules)(Verdict& verdict);
  std::string_view saved_message;
  // A rejection is an {"ok":false} answer on stdout, or a {"type":"error"} document on stderr with exit 1.
  bool rejects_on_stderr;
};

// {"type":"object","properties":{…},"required":[…]}
Json input_schema(std::span<const Field> fields);
// "--flag value" per field, a true boolean as the flag alone, a list field's flag once per item.
Verdict check_submission(std::span<const Field> fields, const Args& args);
// Answers the submission; every answer echoes the arguments under data.args. Returns the exit status.
int answer_submission(const SubmitCommand& command, const Args& args);

std::string kebab_case(std::string_view name);

}  // namespace dyx::example_app
