/*
 * bin_path points into the build's binary directory. run_program starts dyx-tui through env -i, so
 * the program sees only PATH and the given variables, and it runs in cwd.
 */
#pragma once
// Runs the built program (or the demo application) with exactly the given environment and working directory.
#include "build_paths.hpp"
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/process.hpp"

namespace dyx::testing {

inline std::string bin_path(const std::string& name) { return std::string(DYX_TEST_BIN_DIR) + "/" + name; }

inline platform::CapturedRun run_program(const std::string& cwd, const std::map<std::string, std::string>& env,
                                         const std::vector<std::string>& args = {}) {
  // -i clears the inherited environment, and -C moves into cwd before the program starts.
  platform::Command command{{"env", "-i", "-C", cwd}, {}};
  const char* path = std::getenv("PATH");
  // PATH is carried over from the test, or falls back to /usr/bin:/bin, so commands the program
  // runs can still be found.
  command.argv.push_back(std::string("PATH=") + (path ? path : "/usr/bin:/bin"));
  for (const auto& [name, value] : env) command.argv.push_back(name + "=" + value);
  command.argv.push_back(bin_path("dyx-tui"));
  command.argv.insert(command.argv.end(), args.begin(), args.end());
  auto run = platform::run_captured(command);
  // A run that could not be made comes back as a CapturedRun that carries the error.
  return run ? std::move(run).value() : platform::CapturedRun{{}, "", run.error()};
}

}  // namespace dyx::testing
