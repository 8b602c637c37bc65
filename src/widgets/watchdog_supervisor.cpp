/*
 * Runs each command on its own detached thread, or all of them on one thread in order, retrying
 * failures up to the configured count and writing markers into each command's WatchdogLog. Each
 * command has a Control holding its phase (Waiting, Supervised or Over), its running child's
 * process group and a condition variable, while the log's run counter decides which supervision
 * owns the command. stop and restart bump that counter, so the loop, line callback and pause of
 * the older run all notice they were taken and return, and the closures they return end the old
 * child. Threads capture shared_from_this, which keeps the supervisor alive until they finish.
 */
#include "widgets/watchdog_supervisor.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/child_groups.hpp"
#include "platform/placeholders.hpp"
#include "platform/process.hpp"
#include "platform/thread.hpp"
#include "platform/word_split.hpp"

namespace dyx::widgets {
namespace {

bool succeeded(const RunOutcome& outcome, const WatchdogConfig& config) {
  // A missing outcome (an empty command, a spawn error or a taken run) counts as failure. An empty
  // allowed list accepts any exit code.
  if (!outcome) return false;
  const auto& allowed = config.allowed_exit_codes;
  return allowed.empty() || std::find(allowed.begin(), allowed.end(), *outcome) != allowed.end();
}

std::string retry_line(uint64_t attempt, const WatchdogConfig& config) {
  // Produces, for example, "[retry 2/5 in 1000ms]".
  return "[retry " + std::to_string(attempt) + "/" + std::to_string(config.max_retries) + " in " +
         std::to_string(config.restart_delay_ms) + "ms]";
}

}  // namespace

std::shared_ptr<WatchdogSupervisor> WatchdogSupervisor::create(std::vector<std::string> commands,
                                                               WatchdogConfig config) {
  return std::make_shared<WatchdogSupervisor>(Token{}, std::move(commands), std::move(config));
}

WatchdogSupervisor::WatchdogSupervisor(Token, std::vector<std::string> commands, WatchdogConfig config)
    : config_(std::move(config)), controls_(std::make_unique<Control[]>(commands.size())) {
  logs_.reserve(commands.size());
  for (std::string& cmd : commands) logs_.push_back(CmdLog{std::move(cmd), std::make_shared<WatchdogLog>()});
}

void WatchdogSupervisor::start() {
  // Only the first call starts anything.
  if (started_.exchange(true)) return;
  if (config_.sequential) {
    platform::spawn_detached([self = shared_from_this()] { self->run_in_order(); });
    return;
  }
  for (size_t i = 0; i < logs_.size(); ++i) {
    platform::spawn_detached([self = shared_from_this(), i] {
      // A command stopped or restarted before its thread got here is not claimed and is left
      // alone.
      if (self->claim(i, Phase::Supervised)) (void)self->supervise(i, 0);
    });
  }
}

// A command the user stopped or restarted before its turn is passed over, and one taken from the sequence while
// it runs lets the sequence go on: neither counts as a failure.
void WatchdogSupervisor::run_in_order() {
  for (size_t i = 0; i < logs_.size(); ++i) {
    if (!claim(i, Phase::Supervised) || supervise(i, 0) != Ending::Failed || !config_.stop_on_failure) continue;
    for (size_t j = i + 1; j < logs_.size(); ++j) {
      // Only commands still waiting are closed, with run 0, so a command that a stop or restart
      // already took is skipped.
      if (claim(j, Phase::Over)) logs_[j].lines->push_line("[aborted by stop_on_failure]", 0);
    }
    return;
  }
}

bool WatchdogSupervisor::claim(size_t command, Phase to) {
  Control& control = controls_[command];
  std::lock_guard lock(control.mutex);
  // Only a command still waiting, whose run was never taken over, can be claimed.
  if (control.phase != Phase::Waiting || logs_[command].lines->run() != 0) return false;
  control.phase = to;
  return true;
}

WatchdogSupervisor::Ending WatchdogSupervisor::supervise(size_t command, uint64_t run) {
  WatchdogLog& log = *logs_[command].lines;
  for (uint64_t attempt = 0;;) {
    const RunOutcome outcome = run_once(command, logs_[command].cmd, run);
    // A stop or restart bumped the run during this attempt, and the taking side now owns the
    // command.
    if (log.run() != run) return Ending::Taken;
    if (succeeded(outcome, config_)) {
      log.push_line("[done]", run);
      return finish(command, run, Ending::Succeeded);
    }
    // attempt counts retries, so max_retries 2 allows three runs in all.
    if (!config_.auto_restart || attempt >= config_.max_retries) break;
    ++attempt;
    log.push_line(retry_line(attempt, config_), run);
    if (!pause(command, run, config_.restart_delay_ms)) return Ending::Taken;
  }
  log.push_line("[panic: retries exhausted]", run);
  if (config_.on_panic_exit_cmd) {
    log.push_line("[panic hook] running: " + *config_.on_panic_exit_cmd, run);
    (void)run_once(command, *config_.on_panic_exit_cmd, run);
  }
  // finish returns Taken instead if the run changed meanwhile, and then leaves the phase alone.
  return finish(command, run, Ending::Failed);
}

RunOutcome WatchdogSupervisor::run_once(size_t command, const std::string& cmdline, uint64_t run) {
  WatchdogLog& log = *logs_[command].lines;
  if (log.run() != run) return std::nullopt;
  auto words = platform::split_words(platform::expand_cmdline_env(cmdline));
  if (!words || words->empty()) {
    log.push_line("[error] empty command", run);
    return std::nullopt;
  }
  pid_t started = 0;
  auto exit = platform::run_lines(
      platform::Command{std::move(words).value(), {}}, platform::LongLines::Cut,
      [&log, run](std::span<const std::string_view> lines) {
        // Returning Stop ends reading once the run has been taken over.
        return log.push_lines(lines, run) ? platform::LineFlow::Continue : platform::LineFlow::Stop;
      },
      [this, command, run, &started](pid_t group) {
        started = group;
        hold_child(command, group, run);
      });
  {
    // A restart may have started the next child already.
    std::lock_guard lock(controls_[command].mutex);
    // started stays 0 when no child was spawned.
    if (controls_[command].group == started) controls_[command].group = 0;
  }
  if (!exit) {
    log.push_line("[spawn error] " + exit.error(), run);
    return std::nullopt;
  }
  return *exit;
}

// Recorded before the run is checked, while a stop or restart takes the run before it looks for a child: so one
// of the two always ends a child started for a run that was taken meanwhile.
void WatchdogSupervisor::hold_child(size_t command, pid_t group, uint64_t run) {
  {
    std::lock_guard lock(controls_[command].mutex);
    controls_[command].group = group;
  }
  // Ends the child at once when the run was taken before the group was recorded.
  if (logs_[command].lines->run() != run) platform::end_group(group);
}

bool WatchdogSupervisor::pause(size_t command, uint64_t run, uint64_t ms) {
  Control& control = controls_[command];
  const auto taken = [&] { return logs_[command].lines->run() != run; };
  std::unique_lock lock(control.mutex);
  // In bounded steps: a delay of billions of milliseconds must not overflow the clock's arithmetic.
  constexpr uint64_t kStep = 3'600'000;
  while (ms > 0) {
    // A delay of 5,000,000 ms waits 3,600,000 and then 1,400,000.
    const uint64_t step = std::min(ms, kStep);
    // wait_for returns true once the predicate holds, meaning the run was taken, and the notify in
    // take_over makes that happen promptly.
    if (control.wake.wait_for(lock, std::chrono::milliseconds(static_cast<int64_t>(step)), taken)) return false;
    ms -= step;
  }
  return !taken();
}

WatchdogSupervisor::Ending WatchdogSupervisor::finish(size_t command, uint64_t run, Ending ending) {
  Control& control = controls_[command];
  std::lock_guard lock(control.mutex);
  // A later stop or restart has set its own phase, and this run must not overwrite it.
  if (logs_[command].lines->run() != run) return Ending::Taken;
  control.phase = Phase::Over;
  return ending;
}

uint64_t WatchdogSupervisor::take_over(size_t command, const char* line, Phase phase) {
  Control& control = controls_[command];
  const uint64_t run = logs_[command].lines->begin_run(line);
  {
    std::lock_guard lock(control.mutex);
    // Another take_over may have bumped the run again meanwhile, and only the newest one sets the
    // phase.
    if (logs_[command].lines->run() == run) control.phase = phase;
  }
  // Wakes any pause of the old run so its thread returns promptly.
  control.wake.notify_all();
  return run;
}

// Looked for only after the run was taken: see hold_child.
void WatchdogSupervisor::end_child(size_t command) {
  pid_t group = 0;
  {
    std::lock_guard lock(controls_[command].mutex);
    group = controls_[command].group;
  }
  // end_group runs outside the lock, and a group of 0 means no child is recorded.
  if (group != 0) platform::end_group(group);
}

std::function<void()> WatchdogSupervisor::stop(size_t command) {
  // An out-of-range or finished command needs nothing done, which the empty function signals.
  if (command >= logs_.size()) return {};
  {
    std::lock_guard lock(controls_[command].mutex);
    if (controls_[command].phase == Phase::Over) return {};
  }
  take_over(command, "[stopped]", Phase::Over);
  // The child is ended when the caller runs this closure, not here.
  return [self = shared_from_this(), command] { self->end_child(command); };
}

std::function<void()> WatchdogSupervisor::restart(size_t command) {
  if (command >= logs_.size()) return {};
  // Unlike stop, this also takes over a command that is already Over.
  const uint64_t run = take_over(command, "[restarted]", Phase::Supervised);
  // The closure supervises the new run on whichever thread calls it, and returns only when that
  // run ends.
  return [self = shared_from_this(), command, run] {
    self->end_child(command);
    (void)self->supervise(command, run);
  };
}

bool WatchdogSupervisor::running() const {
  // Reports true while any command is not Over; with no commands it reports false.
  for (size_t i = 0; i < logs_.size(); ++i) {
    std::lock_guard lock(controls_[i].mutex);
    if (controls_[i].phase != Phase::Over) return true;
  }
  return false;
}

}  // namespace dyx::widgets
