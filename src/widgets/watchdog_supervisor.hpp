#pragma once
// Supervision of long-running commands: each runs to its end, its output lines go into its log (each cut to what a
// screen can use), and a failed run is restarted within a retry budget. The user may stop a command, which ends
// its process group, and start it again. Otherwise children are ended only when the program quits; a restart
// waits for the previous run to end.
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "state/supervision.hpp"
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

// The commands of one watchdog, their logs and their runs. Shared by the widgets that show it and the threads
// that run it, so it lives on after the widgets while a command runs. Each command runs placeholders expanded,
// split into words, started without a shell and without DYX_TUI_JSON; its standard input is empty and its
// standard error discarded. From a line that is not UTF-8 on, its output is discarded, and the run counts by how
// the child ends.
class WatchdogSupervisor final : public state::Supervision, public std::enable_shared_from_this<WatchdogSupervisor> {
 public:
  static std::shared_ptr<WatchdogSupervisor> create(std::vector<std::string> commands, WatchdogConfig config);

  // Starts supervising, once: one detached thread per command, or one running them in order.
  void start();
  // The user's stop: at once "[stopped]" in the command's log, and nothing restarts it. What remains is ending
  // its running child (SIGTERM to its group, then SIGKILL after a short grace), work that blocks for up to the
  // grace and so is given back for a worker. Nothing for a command that has ended.
  std::function<void()> stop(size_t command);
  // The user's restart: at once "[restarted]" in the command's log; the work given back ends its running child
  // as a stop does, then supervises the command again with a fresh retry budget.
  std::function<void()> restart(size_t command);
  // Until every command has ended (finally failed, succeeded, aborted or stopped).
  bool running() const override;

  const std::vector<CmdLog>& logs() const { return logs_; }
  const WatchdogConfig& config() const { return config_; }

 private:
  struct Token {};

 public:
  WatchdogSupervisor(Token, std::vector<std::string> commands, WatchdogConfig config);

 private:
  enum class Phase : uint8_t { Waiting, Supervised, Over };
  // What the supervising thread and the user's stops and restarts share about one command. Its phase belongs to
  // the latest run of its log: whoever sets it checks that the run it set out with is still the latest.
  struct Control {
    mutable std::mutex mutex;
    std::condition_variable wake;  // ends a pause before a restart early
    Phase phase = Phase::Waiting;
    pid_t group = 0;  // of the child running now
  };
  // How a supervision ended; Taken: the user stopped or restarted the command meanwhile.
  enum class Ending : uint8_t { Succeeded, Failed, Taken };

  void run_in_order();
  // The first supervision of a command that nobody stopped or restarted yet, and the phase it goes to.
  bool claim(size_t command, Phase to);
  Ending supervise(size_t command, uint64_t run);
  RunOutcome run_once(size_t command, const std::string& cmdline, uint64_t run);
  void hold_child(size_t command, pid_t group, uint64_t run);
  // False when the run was taken during the pause.
  bool pause(size_t command, uint64_t run, uint64_t ms);
  Ending finish(size_t command, uint64_t run, Ending ending);
  // A run begun by `line`, in `phase`; a pause of the run before wakes. The new run.
  uint64_t take_over(size_t command, const char* line, Phase phase);
  // Ends the child that a run before the latest one started.
  void end_child(size_t command);

  std::vector<CmdLog> logs_;
  WatchdogConfig config_;
  std::unique_ptr<Control[]> controls_;
  std::atomic<bool> started_{false};
};

}  // namespace dyx::widgets
