/*
 * Tracks a phase and a running child group for each command under a per-command mutex, while the
 * run number of each command's LineLog decides who still owns the command. Supervising threads
 * claim a command, record children, pause between retries and finish, and each step checks that
 * its run was not taken. Stop and restart begin a new run through take_over, which wakes paused
 * threads so that they see it.
 */
#include "state/supervision.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace dyx::state {

Supervision::Supervision(std::vector<std::string> commands, WatchdogConfig config)
    : config_(std::move(config)), controls_(std::make_unique<Control[]>(commands.size())) {
  // A Control holds a mutex and a condition variable, which cannot be moved, so the controls live
  // in an array sized once, indexed like logs_.
  logs_.reserve(commands.size());
  for (std::string& cmd : commands) logs_.push_back(CmdLog{std::move(cmd), std::make_shared<LineLog>()});
}

bool Supervision::running() const {
  for (size_t i = 0; i < logs_.size(); ++i) {
    std::lock_guard lock(controls_[i].mutex);
    if (controls_[i].phase != Phase::Over) return true;
  }
  return false;
}

bool Supervision::claim(size_t command, Phase to) {
  Control& control = controls_[command];
  std::lock_guard lock(control.mutex);
  // Run 0 means no stop or restart has begun a run of this log yet.
  if (control.phase != Phase::Waiting || logs_[command].lines->run() != 0) return false;
  control.phase = to;
  return true;
}

bool Supervision::hold_child(size_t command, pid_t group, uint64_t run) {
  {
    std::lock_guard lock(controls_[command].mutex);
    controls_[command].group = group;
  }
  return !taken(command, run);
}

void Supervision::release_child(size_t command, pid_t group) {
  std::lock_guard lock(controls_[command].mutex);
  if (controls_[command].group == group) controls_[command].group = 0;
}

pid_t Supervision::child(size_t command) const {
  std::lock_guard lock(controls_[command].mutex);
  return controls_[command].group;
}

bool Supervision::pause(size_t command, uint64_t run, uint64_t ms) {
  Control& control = controls_[command];
  const auto over = [&] { return taken(command, run); };
  std::unique_lock lock(control.mutex);
  // In bounded steps: a delay of billions of milliseconds must not overflow the clock's arithmetic.
  constexpr uint64_t kStep = 3'600'000;
  // For example, 5,000,000,000 ms is waited as 1388 full one-hour steps and a remainder. Each wait
  // returns early once the predicate sees the run taken.
  while (ms > 0) {
    const uint64_t step = std::min(ms, kStep);
    if (control.wake.wait_for(lock, std::chrono::milliseconds(static_cast<int64_t>(step)), over)) return false;
    ms -= step;
  }
  // Also decides the ms == 0 case, in which no wait happens at all.
  return !over();
}

bool Supervision::finish(size_t command, uint64_t run) {
  Control& control = controls_[command];
  std::lock_guard lock(control.mutex);
  if (taken(command, run)) return false;
  control.phase = Phase::Over;
  return true;
}

uint64_t Supervision::take_over(size_t command, const char* line, Phase phase) {
  Control& control = controls_[command];
  // The run is raised before the phase is written. A thread holding the old run then fails its
  // next check, and a later take_over that raced ahead keeps its own phase.
  const uint64_t run = logs_[command].lines->begin_run(line);
  {
    std::lock_guard lock(control.mutex);
    if (!taken(command, run)) control.phase = phase;
  }
  // Wakes every pause on this command, so its predicate sees the new run and the pause returns
  // false.
  control.wake.notify_all();
  return run;
}

bool Supervision::stop(size_t command) {
  if (command >= logs_.size()) return false;
  {
    std::lock_guard lock(controls_[command].mutex);
    if (controls_[command].phase == Phase::Over) return false;
  }
  take_over(command, "[stopped]", Phase::Over);
  return true;
}

std::optional<uint64_t> Supervision::restart(size_t command) {
  if (command >= logs_.size()) return std::nullopt;
  // No phase check, so an ended command is supervised again.
  return take_over(command, "[restarted]", Phase::Supervised);
}

}  // namespace dyx::state
