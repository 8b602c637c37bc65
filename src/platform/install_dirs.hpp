#pragma once
// Where the program finds what ships beside it. An installed program looks relative to its own executable, so
// that a relocated tree works; a program run from its build folder uses the source tree it was built from.
#include <optional>
#include <string>

namespace dyx::platform {

struct InstallDirs {
  std::string data;             // the program's own themes
  std::string modules;          // the highlighter module
  std::string fallback_config;  // the configuration used when none is found
  std::string config_base;      // the last base tried for relative paths of the configuration
};

// For the running program; worked out once.
const InstallDirs& install_dirs();
// For a program at `executable` (absolute, links resolved); without one, the prefix it was configured with.
InstallDirs install_dirs_for(const std::optional<std::string>& executable);

}  // namespace dyx::platform
