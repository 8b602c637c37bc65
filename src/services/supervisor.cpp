#include "services/supervisor.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/child_groups.hpp"
#include "platform/command_trace.hpp"
#include "platform/placeholders.hpp"
#include "platform/process.hpp"
#include "platform/thread.hpp"
#include "platform/word_split.hpp"

namespace dyx::services {
namespace {

using state::Supervision;
using state::WatchdogConfig;
using Phase = Supervision::Phase;

// The exit code of a normal exit; nothing when the child was ended by a signal or never ran.
using RunOutcome = std::optional<int>;
// How a supervision ended; Taken: the user stopped or restarted the command meanwhile.
enum class Ending : uint8_t { Succeeded, Failed, Taken };

bool succeeded(const RunOutcome& outcome, const WatchdogConfig& config) {
  if (!outcome) return false;
  const auto& allowed = config.allowed_exit_codes;
  return allowed.empty() || std::find(allowed.begin(), allowed.end(), *outcome) != allowed.end();
}

std::string retry_line(uint64_t attempt, const WatchdogConfig& config) {
  return "[retry " + std::to_string(attempt) + "/" + std::to_string(config.max_retries) + " in " +
         std::to_string(config.restart_delay_ms) + "ms]";
}

RunOutcome run_once(Supervision& supervision, size_t command, const std::string& cmdline, uint64_t run) {
  state::LineLog& log = *supervision.logs()[command].lines;
  if (log.run() != run) return std::nullopt;
  auto words = platform::split_words(platform::expand_cmdline_env(cmdline));
  if (!words || words->empty()) {
    log.push_line("[error] empty command", run);
    return std::nullopt;
  }
  pid_t started = 0;
  const auto into_log = [&log, run](state::LineLog::Stream stream) {
    return [&log, run, stream](std::span<const std::string_view> lines) {
      return log.push_lines(lines, run, stream) ? platform::LineFlow::Continue : platform::LineFlow::Stop;
    };
  };
  const bool show_stderr = supervision.config().stderr_lines == state::StderrLines::Show;
  auto exit = platform::run_lines(
      platform::Command{std::move(words).value(), {}, cmdline}, platform::LongLines::Cut,
      into_log(state::LineLog::Stream::Out),
      [&supervision, command, run, &started](pid_t group) {
        started = group;
        if (!supervision.hold_child(command, group, run)) platform::end_group(group);
      },
      show_stderr ? platform::LinesHandler(into_log(state::LineLog::Stream::Err)) : platform::LinesHandler());
  supervision.release_child(command, started);
  if (!exit) {
    log.push_line("[spawn error] " + exit.error(), run);
    return std::nullopt;
  }
  return *exit;
}

Ending finish(Supervision& supervision, size_t command, uint64_t run, Ending ending) {
  return supervision.finish(command, run) ? ending : Ending::Taken;
}

Ending supervise_command(Supervision& supervision, size_t command, uint64_t run) {
  const WatchdogConfig& config = supervision.config();
  const state::CmdLog& entry = supervision.logs()[command];
  state::LineLog& log = *entry.lines;
  for (uint64_t attempt = 0;;) {
    const RunOutcome outcome = run_once(supervision, command, entry.cmd, run);
    if (log.run() != run) return Ending::Taken;
    if (succeeded(outcome, config)) {
      log.push_line("[done]", run);
      return finish(supervision, command, run, Ending::Succeeded);
    }
    if (!config.auto_restart || attempt >= config.max_retries) break;
    ++attempt;
    log.push_line(retry_line(attempt, config), run);
    if (!supervision.pause(command, run, config.restart_delay_ms)) return Ending::Taken;
  }
  log.push_line("[panic: retries exhausted]", run);
  if (config.on_panic_exit_cmd) {
    log.push_line("[panic hook] running: " + *config.on_panic_exit_cmd, run);
    const platform::CommandTraceScope hook(platform::traced_as("panic hook of " + entry.cmd));
    (void)run_once(supervision, command, *config.on_panic_exit_cmd, run);
  }
  return finish(supervision, command, run, Ending::Failed);
}

// A command the user stopped or restarted before its turn is passed over, and one taken from the sequence while
// it runs lets the sequence go on: neither counts as a failure.
void run_in_order(Supervision& supervision) {
  const auto& logs = supervision.logs();
  for (size_t i = 0; i < logs.size(); ++i) {
    if (!supervision.claim(i, Phase::Supervised) || supervise_command(supervision, i, 0) != Ending::Failed ||
        !supervision.config().stop_on_failure) {
      continue;
    }
    for (size_t j = i + 1; j < logs.size(); ++j) {
      if (supervision.claim(j, Phase::Over)) logs[j].lines->push_line("[aborted by stop_on_failure]", 0);
    }
    return;
  }
}

// The command's log says why it does not run.
void refused(const Supervision& supervision, size_t command) {
  state::LineLog& log = *supervision.logs()[command].lines;
  log.push_line("[spawn error] " + std::string(platform::kThreadRefused), log.run());
}

// Looked for only after the run was taken: see Supervision::hold_child.
void end_child(const Supervision& supervision, size_t command) {
  if (const pid_t group = supervision.child(command)) platform::end_group(group);
}

}  // namespace

void supervise(const std::shared_ptr<Supervision>& supervision) {
  if (!supervision->begin()) return;
  if (supervision->config().sequential) {
    if (!platform::start_thread([supervision] { run_in_order(*supervision); })) refused(*supervision, 0);
    return;
  }
  for (size_t i = 0; i < supervision->logs().size(); ++i) {
    if (!platform::start_thread([supervision, i] {
          if (supervision->claim(i, Phase::Supervised)) (void)supervise_command(*supervision, i, 0);
        })) {
      refused(*supervision, i);
    }
  }
}

// The log says so at once; ending a process group waits out its grace, so that is left to a worker.
void stop_command(const std::shared_ptr<Supervision>& supervision, size_t command) {
  if (supervision->stop(command)) {
    // Without a thread the group still gets SIGTERM; only SIGKILL after the grace is left to quitting.
    if (!platform::start_thread([supervision, command] { end_child(*supervision, command); })) {
      if (const pid_t group = supervision->child(command)) platform::end_group_soon(group);
    }
  }
}

void restart_command(const std::shared_ptr<Supervision>& supervision, size_t command) {
  const std::optional<uint64_t> run = supervision->restart(command);
  if (!run) return;
  if (!platform::start_thread([supervision, command, run = *run] {
        end_child(*supervision, command);
        (void)supervise_command(*supervision, command, run);
      })) {
    refused(*supervision, command);
  }
}

}  // namespace dyx::services
