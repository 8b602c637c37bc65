#pragma once
// The command line. Everything else the program is told comes from the environment and the configuration.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dyx::ui {

struct Flags {
  enum class Action : uint8_t { Run, Help, Version, Check };
  // The first of --help (or -h), --version and --check given; Run without any.
  Action action = Action::Run;
  // --config PATH or --config=PATH, or the PATH of --check PATH; the last one given wins.
  std::optional<std::string> config_path;
  // --log-file PATH or --log-file=PATH: where the debug log goes; the last one given wins.
  std::optional<std::string> log_file;
  // --strict: for --check, warnings count as errors.
  bool strict = false;
  // A line for standard error when the command line cannot be used (exit status 2).
  std::optional<std::string> usage_error;
  // Arguments that mean nothing here, in order. They change nothing, but the user hears of them.
  std::vector<std::string> ignored;
};

// `args` without the program's name.
Flags parse_flags(std::span<const std::string_view> args);

std::string usage_text();
// The program's name and version, on one line.
std::string version_text();
// One line naming the ignored arguments, with their control characters escaped; empty when there are none.
std::string ignored_warning(const std::vector<std::string>& ignored);

}  // namespace dyx::ui
