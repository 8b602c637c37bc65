#pragma once
// A watchdog's supervision of its commands: what the widgets that show it and the threads that run it share, and
// the lock protocol between them. It outlives the widgets while a command runs; the threads and children are the
// services' (services/supervisor.hpp).
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "state/line_log.hpp"

namespace dyx::state {

// What becomes of the commands' standard error.
enum class StderrLines : uint8_t { Discard, Show };

// Each setting's initial value is its default.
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
  StderrLines stderr_lines = StderrLines::Discard;
};

// One command and its log; the log lives as long as its longest holder.
struct CmdLog {
  std::string cmd;
  std::shared_ptr<LineLog> lines;
};

// Each command goes from Waiting to Supervised to Over; a stop makes it Over, a restart Supervised again. Every
// stop and restart begins a new run of the command's log, and a phase belongs to the latest run: whoever sets it
// checks that the run it set out with is still the latest.
class Supervision {
 public:
  enum class Phase : uint8_t { Waiting, Supervised, Over };

  Supervision(std::vector<std::string> commands, WatchdogConfig config);

  const std::vector<CmdLog>& logs() const { return logs_; }
  const WatchdogConfig& config() const { return config_; }

  // True the first time only: the supervision begins once however often it is asked to.
  bool begin() { return !started_.exchange(true); }
  // Until every command has ended (finally failed, succeeded, aborted or stopped).
  bool running() const;

  // The first supervision of a command that nobody stopped or restarted yet, and the phase it goes to.
  bool claim(size_t command, Phase to);
  // Records the group of the child that `run` started. False when the run was taken meanwhile: the child must
  // end. Recorded before the run is checked, while a stop or restart takes the run before it looks for a child,
  // so one of the two always ends a child started for a run that was taken.
  bool hold_child(size_t command, pid_t group, uint64_t run);
  // Forgets the group of a child that has ended, unless a later run's child took its place already.
  void release_child(size_t command, pid_t group);
  // The group of the child running now, 0 for none.
  pid_t child(size_t command) const;
  // Waits `ms` before a retry; false when the run was taken meanwhile, which ends the wait at once.
  bool pause(size_t command, uint64_t run, uint64_t ms);
  // The command is Over, unless the run was taken meanwhile (then false).
  bool finish(size_t command, uint64_t run);

  // The user's stop: "[stopped]" in the log at once, and nothing restarts the command. False for a command that
  // has ended, or no such command.
  bool stop(size_t command);
  // The user's restart: "[restarted]" in the log at once; the number of the new run, Supervised from now on.
  std::optional<uint64_t> restart(size_t command);

 private:
  struct Control {
    mutable std::mutex mutex;
    std::condition_variable wake;  // ends a pause before a restart early
    Phase phase = Phase::Waiting;
    pid_t group = 0;  // of the child running now
  };

  // A run begun by `line`, in `phase`; a pause of the run before wakes. The new run.
  uint64_t take_over(size_t command, const char* line, Phase phase);
  bool taken(size_t command, uint64_t run) const { return logs_[command].lines->run() != run; }

  std::vector<CmdLog> logs_;
  WatchdogConfig config_;
  std::unique_ptr<Control[]> controls_;
  std::atomic<bool> started_{false};
};

// Supervisions by what they supervise, so that opening the same thing again while it runs shows it instead of
// starting it twice. Held weakly: each lives as long as a widget shows it or its threads run.
using Supervisions = std::map<std::string, std::weak_ptr<Supervision>, std::less<>>;

}  // namespace dyx::state
