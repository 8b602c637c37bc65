#include "widgets/watchdog_supervisor.hpp"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/placeholders.hpp"
#include "platform/process.hpp"
#include "platform/thread.hpp"
#include "platform/word_split.hpp"

namespace dyx::widgets {
namespace {

bool succeeded(const RunOutcome& outcome, const WatchdogConfig& config) {
  if (!outcome) return false;
  const auto& allowed = config.allowed_exit_codes;
  return allowed.empty() || std::find(allowed.begin(), allowed.end(), *outcome) != allowed.end();
}

// In bounded steps: a delay of billions of milliseconds must not overflow the clock's arithmetic.
void sleep_ms(uint64_t ms) {
  constexpr uint64_t kStep = 3'600'000;
  while (ms > 0) {
    const uint64_t step = std::min(ms, kStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int64_t>(step)));
    ms -= step;
  }
}

}  // namespace

RunOutcome run_once(WatchdogLog& log, const std::string& cmdline) {
  auto words = platform::split_words(platform::expand_cmdline_env(cmdline));
  if (!words || words->empty()) {
    log.push_line("[error] empty command");
    return std::nullopt;
  }
  auto exit = platform::run_lines(platform::Command{std::move(words).value(), {}}, platform::LongLines::Cut,
                                  [&log](std::span<const std::string_view> lines) {
                                    log.push_lines(lines);
                                    return platform::LineFlow::Continue;
                                  });
  if (!exit) {
    log.push_line("[spawn error] " + exit.error());
    return std::nullopt;
  }
  return *exit;
}

bool run_with_retries(WatchdogLog& log, const std::string& cmdline, const WatchdogConfig& config) {
  for (uint64_t attempt = 0;;) {
    if (succeeded(run_once(log, cmdline), config)) {
      log.push_line("[done]");
      return true;
    }
    if (!config.auto_restart || attempt >= config.max_retries) break;
    ++attempt;
    log.push_line("[retry " + std::to_string(attempt) + "/" + std::to_string(config.max_retries) + " in " +
                  std::to_string(config.restart_delay_ms) + "ms]");
    sleep_ms(config.restart_delay_ms);
  }
  log.push_line("[panic: retries exhausted]");
  if (config.on_panic_exit_cmd) {
    log.push_line("[panic hook] running: " + *config.on_panic_exit_cmd);
    (void)run_once(log, *config.on_panic_exit_cmd);
  }
  return false;
}

void spawn_parallel(const std::vector<CmdLog>& logs, const WatchdogConfig& config) {
  for (const CmdLog& log : logs) {
    platform::spawn_detached([log, config] { (void)run_with_retries(*log.lines, log.cmd, config); });
  }
}

void spawn_sequential(const std::vector<CmdLog>& logs, const WatchdogConfig& config) {
  platform::spawn_detached([logs, config] {
    for (size_t i = 0; i < logs.size(); ++i) {
      if (run_with_retries(*logs[i].lines, logs[i].cmd, config) || !config.stop_on_failure) continue;
      for (size_t j = i + 1; j < logs.size(); ++j) logs[j].lines->push_line("[aborted by stop_on_failure]");
      return;
    }
  });
}

}  // namespace dyx::widgets
