#pragma once
// A pane file: read within its size bound and parsed as YAML into a value tree.
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "platform/result.hpp"

namespace dyx::platform {

// A reading error names `path` in quotes; a parse error starts with `shown_as` and the line and column.
Result<Json> read_yaml_file(const std::string& path, std::string_view shown_as);

}  // namespace dyx::platform
