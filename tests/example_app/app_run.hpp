#pragma once
// Runs the built demo application with an argument list, asking for JSON as the interface does.
#include "build_paths.hpp"

#include <string>
#include <vector>

#include "platform/process.hpp"

namespace dyx::testing {

inline platform::CapturedRun run_app(const std::vector<std::string>& args) {
  platform::Command command{{DYX_TEST_BIN_DIR "/example-app"}, {{"DYX_TUI_JSON", "1"}}};
  command.argv.insert(command.argv.end(), args.begin(), args.end());
  auto run = platform::run_captured(command);
  return run ? std::move(run).value() : platform::CapturedRun{{}, "", run.error()};
}

}  // namespace dyx::testing
