#pragma once
#include <optional>
#include <string>

#include "model/menu_item.hpp"
#include "platform/result.hpp"

namespace dyx::ui {

// The configuration file the search order chooses, with its text or why it could not be read.
struct ConfigFile {
  std::string path;
  Result<std::string> text;
  // The last rule: the configuration bundled with the program.
  bool fallback = false;
};

// Searches in order: a path given (the --config flag, which wins over DYX_TUI_NAV) or DYX_TUI_NAV; main.yaml
// then nav.yaml in DYX_TUI_CONFIG_DIR; .tui/main.yaml, .tui/nav.yaml, config/nav.yaml in the current directory;
// main.yaml then nav.yaml in $XDG_CONFIG_HOME/dyx-tui (~/.config when unset); the bundled fallback. Sets
// DYX_TUI_CONFIG_DIR to the directory of a file found by the first, third or fourth rule, so that relative
// paths in the configuration are read against it. Nothing is written.
ConfigFile locate_config(const std::optional<std::string>& nav_path);

// `path` relative to the current directory when it lies below it, as it is otherwise.
std::string shown_path(const std::string& path);

// Finds and reads the menu configuration, warning on standard error when it falls back to the bundled one. The
// error says why the file found cannot be used: "reading PATH: reason", or the first problem as
// "FILE:LINE:COLUMN: text".
Result<model::AppConfig> discover_config(const std::optional<std::string>& nav_path = std::nullopt);

}  // namespace dyx::ui
