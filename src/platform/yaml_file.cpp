/*
 * Reads the file within kPaneFileMaxBytes and parses it to JSON. A parse error is prefixed with
 * shown_as, plus line and column only when both are known.
 */
#include "platform/yaml_file.hpp"

#include <utility>

#include "platform/files.hpp"
#include "platform/yaml.hpp"

namespace dyx::platform {

Result<Json> read_yaml_file(const std::string& path, std::string_view shown_as) {
  auto text = read_text_file(path, kPaneFileMaxBytes);
  if (!text) return fail("reading " + platform::quoted(path) + ": " + text.error());
  auto document = yaml_to_json(*text);
  if (document) return std::move(document).value();
  const YamlError& error = document.error();
  std::string where(shown_as);
  // For example, "panes.yaml:3:7: " followed by the message.
  if (error.line && error.column) where += ":" + std::to_string(*error.line) + ":" + std::to_string(*error.column);
  return fail(where + ": " + error.message);
}

}  // namespace dyx::platform
