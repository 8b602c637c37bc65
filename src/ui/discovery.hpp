#pragma once
#include <optional>
#include <string>

#include "model/menu_item.hpp"
#include "platform/file_stamp.hpp"
#include "platform/result.hpp"

namespace dyx::ui {

// The configuration file the search order chooses, with its text or why it could not be read.
struct ConfigFile {
  std::string path;
  Result<std::string> text;
  // The last rule: the configuration bundled with the program.
  bool fallback = false;
  // The file as it was just before it was read; nothing when there was no file.
  std::optional<platform::FileStamp> stamp;
};

// Searches in order: a path given (the --config flag, which wins over DYX_TUI_NAV) or DYX_TUI_NAV; main.yaml
// then nav.yaml in DYX_TUI_CONFIG_DIR; .tui/main.yaml, .tui/nav.yaml, config/nav.yaml in the current directory;
// main.yaml then nav.yaml in $XDG_CONFIG_HOME/dyx-tui (~/.config when unset); the bundled fallback. Sets
// DYX_TUI_CONFIG_DIR to the directory of a file found by the first, third or fourth rule, so that relative
// paths in the configuration are read against it. Nothing is written.
ConfigFile locate_config(const std::optional<std::string>& nav_path);

// `path` relative to the current directory when it lies below it, as it is otherwise.
std::string shown_path(const std::string& path);

// The menu configuration found and read, or why the file found cannot be used: "reading PATH: reason", or the
// first problem as "FILE:LINE:COLUMN: text". With the file's path and stamp, so that it can be read again when
// it changes.
struct DiscoveredConfig {
  Result<model::AppConfig> config;
  std::string path;
  std::optional<platform::FileStamp> stamp;
};

// Finds and reads the menu configuration, warning on standard error when it falls back to the bundled one.
DiscoveredConfig discover_config(const std::optional<std::string>& nav_path = std::nullopt);

// The file at `path` read again, with the same errors as discovery's.
Result<model::AppConfig> reread_config(const std::string& path);

}  // namespace dyx::ui
