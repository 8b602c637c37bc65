/*
 * Formats findings as FILE:LINE:COLUMN lines and builds the common ones. Unknown keys and values
 * become warnings placed at the offending node, with a hint when nearest_word offers one. YAML
 * syntax errors become errors at the place the reader reported, or unplaced when it gave none.
 */
#include "platform/yaml_finding.hpp"

#include "platform/nearest_word.hpp"

namespace dyx::platform {

std::string finding_line(std::string_view file, const Finding& finding) {
  std::string line(file);
  // A line of 0 means unplaced, so only the file name comes before the severity.
  if (finding.line > 0) line += ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column);
  line += finding.severity == Severity::Error ? ": error: " : ": warning: ";
  return line + finding.text;
}

namespace {

// "`what` "word"", and the nearest known word when one is close.
Finding unknown_word(std::string what, const YamlNode& word, std::span<const std::string_view> known) {
  Finding finding{Severity::Warning, std::move(what) + " \"" + word.text + "\"", 0, 0, {}};
  if (auto near = nearest_word(word.text, known)) finding.text += " (did you mean \"" + std::string(*near) + "\"?)";
  finding.place_at(word);
  return finding;
}

}  // namespace

Finding unknown_key_finding(const YamlNode& key, std::span<const std::string_view> known) {
  return unknown_word("unknown key", key, known);
}

Finding unknown_value_finding(const YamlNode& value, std::string_view key, std::span<const std::string_view> known) {
  return unknown_word("unknown " + std::string(key) + " value", value, known);
}

Finding yaml_error_finding(const YamlError& error) {
  return Finding{Severity::Error, error.message, error.line.value_or(0), error.column.value_or(0), {}};
}

}  // namespace dyx::platform
