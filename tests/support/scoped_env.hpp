/*
 * Each set or unset first records the variable's value from before the test first touched it. The
 * destructor writes those values back and returns to the working directory captured at
 * construction.
 */
#pragma once
// Sets or unsets environment variables and the working directory for one test, restoring them afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace dyx::testing {

class ScopedEnv {
 public:
  ScopedEnv() : cwd_(std::filesystem::current_path()) {}
  ~ScopedEnv() {
    // A recorded nullopt means the variable did not exist, so it is unset again rather than set to
    // "".
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    std::filesystem::current_path(cwd_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void set(const std::string& name, const std::string& value) {
    remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    remember(name);
    ::unsetenv(name.c_str());
  }
  // Needs no record, since the directory from construction is restored anyway.
  void chdir(const std::filesystem::path& dir) { std::filesystem::current_path(dir); }

 private:
  void remember(const std::string& name) {
    // Only the first change is recorded, so a second set or unset cannot overwrite the original
    // value.
    if (saved_.contains(name)) return;
    const char* value = std::getenv(name.c_str());
    saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }

  std::filesystem::path cwd_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace dyx::testing
