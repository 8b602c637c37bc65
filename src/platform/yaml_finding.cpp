#include "platform/yaml_finding.hpp"

#include "platform/nearest_word.hpp"

namespace dyx::platform {

std::string finding_line(std::string_view file, const Finding& finding) {
  std::string line(file);
  if (finding.line > 0) line += ":" + std::to_string(finding.line) + ":" + std::to_string(finding.column);
  line += finding.severity == Severity::Error ? ": error: " : ": warning: ";
  return line + finding.text;
}

Finding unknown_key_finding(const YamlNode& key, std::span<const std::string_view> known) {
  Finding finding{Severity::Warning, "unknown key \"" + key.text + "\"", 0, 0, {}};
  if (auto near = nearest_word(key.text, known)) finding.text += " (did you mean \"" + std::string(*near) + "\"?)";
  finding.place_at(key);
  return finding;
}

Finding yaml_error_finding(const YamlError& error) {
  return Finding{Severity::Error, error.message, error.line.value_or(0), error.column.value_or(0), {}};
}

}  // namespace dyx::platform
