#pragma once
// The process environment and working directory, as UTF-8 text.
#include <map>
#include <optional>
#include <string>

namespace dyx::platform {

// Unset, or not valid UTF-8: nullopt.
std::optional<std::string> env_var(const std::string& name);
// Every variable whose name and value are valid UTF-8; the first of duplicate names wins.
std::map<std::string, std::string> environment_snapshot();
// Not safe while other threads read the environment: call before starting workers.
void set_env_var(const std::string& name, const std::string& value);
// Unavailable (removed, too long) or not valid UTF-8: nullopt.
std::optional<std::string> current_dir();
std::string current_dir_or_dot();

}  // namespace dyx::platform
