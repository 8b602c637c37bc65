#pragma once
// Child processes started by program name with an argument list: no shell is involved. Standard input is
// /dev/null, signal dispositions and the signal mask start at their defaults, and every child is waited for.
// Each child leads a session of its own, without a controlling terminal, and is listed in child_groups while
// it runs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.hpp"

namespace dyx::platform {

struct Command {
  // argv[0] is the program; without a slash it is looked up on PATH.
  std::vector<std::string> argv;
  // Set in the child on top of the inherited environment, replacing variables of the same name.
  std::vector<std::pair<std::string, std::string>> env;
};

// How a child ended: its exit code (0 to 255), or nothing when a signal ended it or it could not be waited for.
using ExitOutcome = std::optional<int>;

struct CapturedRun {
  ExitOutcome exit;
  std::string out;
  std::string err;
};

// Runs the child to its end and collects both output streams in full. Fails with the system's error text when
// the child cannot be started.
Result<CapturedRun> run_captured(const Command& command);

enum class LineFlow { Continue, Stop };
using LineHandler = std::function<LineFlow(std::string_view line)>;

// Runs the child and hands each line of its standard output to `on_line` as soon as it is complete, without its
// "\n" and a "\r" right before it; a last line without "\n" counts too. Reading ends at the end of the output, at
// a read error, at the first line that is not valid UTF-8, or when `on_line` answers Stop; the rest of the output
// is then discarded and the child waited for. Standard error goes to /dev/null.
Result<ExitOutcome> run_lines(const Command& command, const LineHandler& on_line);

}  // namespace dyx::platform
