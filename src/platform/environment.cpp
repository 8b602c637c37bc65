/*
 * Reads the environment and the working directory as UTF-8 text, dropping anything that is not
 * valid UTF-8, and sets variables through setenv, replacing an existing value.
 */
#include "platform/environment.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/json.hpp"

extern char** environ;

namespace dyx::platform {

std::optional<std::string> env_var(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // The value is copied, so the result does not point into the environment.
  if (!value || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

std::map<std::string, std::string> environment_snapshot() {
  std::map<std::string, std::string> out;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const size_t eq = text.find('=');
    // An entry is split at its first '=', so a value may itself hold '='. Entries with no '=', or
    // with invalid UTF-8 anywhere, are skipped.
    if (eq == std::string_view::npos || !is_valid_utf8(text)) continue;
    out.emplace(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
  }
  return out;
}

void set_env_var(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }

std::optional<std::string> current_dir() {
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // The buffer doubles from 256 bytes while getcwd reports ERANGE; the last try uses 1 MiB, and
    // any other error gives nullopt.
    if (errno != ERANGE || buffer.size() >= (size_t{1} << 20)) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  std::string dir(buffer.data());
  if (!is_valid_utf8(dir)) return std::nullopt;
  return dir;
}

std::string current_dir_or_dot() { return current_dir().value_or("."); }

}  // namespace dyx::platform
