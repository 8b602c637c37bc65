#pragma once
// Supervision of long-running commands: each runs to its end, its output lines go into its log (each cut to what a
// screen can use), and a failed run is restarted within a retry budget. Children are ended only when the program
// quits; a restart waits for the previous run to end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/watchdog_log.hpp"

namespace dyx::widgets {

struct WatchdogConfig {
  bool sequential = false;
  bool auto_restart = false;
  uint64_t max_retries = 0;
  uint64_t restart_delay_ms = 1000;
  // Sequential only: after a command finally fails, the remaining ones are not started.
  bool stop_on_failure = false;
  // Exit codes that count as success; empty: any normal exit does.
  std::vector<int32_t> allowed_exit_codes{0};
  std::optional<std::string> on_panic_exit_cmd;
};

// One command and its log; the log lives as long as its longest holder.
struct CmdLog {
  std::string cmd;
  std::shared_ptr<WatchdogLog> lines;
};

// The exit code of a normal exit; nothing when the child was ended by a signal or never ran.
using RunOutcome = std::optional<int>;

// Runs the command line once: placeholders expanded, split into words, started without a shell and without
// DYX_TUI_JSON; its standard input is empty and its standard error discarded. From a line that is not UTF-8 on,
// its output is discarded, and the run counts by how the child ends.
RunOutcome run_once(WatchdogLog& log, const std::string& cmdline);

// Runs the command until it succeeds or the retries are used up; true on success.
bool run_with_retries(WatchdogLog& log, const std::string& cmdline, const WatchdogConfig& config);

// One detached thread per command.
void spawn_parallel(const std::vector<CmdLog>& logs, const WatchdogConfig& config);
// One detached thread running the commands in order.
void spawn_sequential(const std::vector<CmdLog>& logs, const WatchdogConfig& config);

}  // namespace dyx::widgets
