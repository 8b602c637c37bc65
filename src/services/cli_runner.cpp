/*
 * Runs the fronted application's command lines as child processes and turns what they print into
 * text or JSON. run_cmdline_to_text expands placeholders, splits the line into words, runs it
 * through app_command, and turns a spawn failure, oversized output or a nonzero exit into a
 * CommandError. run_cmdline_to_json adds parse_answer on top of that text. run_submit_cmdline
 * skips expansion, reports plain string errors, and on a nonzero exit first offers standard error
 * as a JSON verdict.
 */
#include "services/cli_runner.hpp"

#include <utility>

#include "platform/placeholders.hpp"
#include "services/failure_report.hpp"
#include "platform/word_split.hpp"
#include "tui/strip_controls.hpp"

namespace dyx::services {
namespace {

// Wraps a message and an optional cause as a failed Result, so each early return here stays one
// line.
Unexpected<CommandError> error(std::string message, std::optional<std::string> cause = std::nullopt) {
  return fail(CommandError{std::move(message), std::move(cause)});
}

}  // namespace

platform::Command app_command(std::vector<std::string> words, std::string shown) {
  return {std::move(words), {{"DYX_TUI_JSON", "1"}}, std::move(shown)};
}

Result<std::string, CommandError> run_cmdline_to_text(const std::string& cmdline) {
  const std::string expanded = platform::expand_cmdline_env(cmdline);
  auto words = platform::split_words(expanded);
  if (!words) return error("Failed to parse command line");
  // A line that splits into no words is reported apart from one that cannot be split at all.
  if (words->empty()) return error("Empty command line");
  auto run = platform::run_captured(app_command(std::move(*words), cmdline));
  // The line as configured: an expanded placeholder may hold a secret.
  if (!run) return error("spawning " + cmdline, std::move(run.error()));
  if (run->too_large) return error(std::string(platform::kAnswerTooLarge));
  // Standard error has its control characters stripped before it enters the message, and
  // command_failed adds how the child ended and how long it ran.
  if (run->exit != 0) return error(command_failed(cmdline, tui::strip_controls(run->err), *run));
  // Not copied when it is valid already: answers may be large.
  if (is_valid_utf8(run->out)) return std::move(run->out);
  // Output that is not valid UTF-8 is converted lossily instead of being rejected.
  return lossy_utf8(run->out);
}

Result<Json, CommandError> parse_answer(std::string_view text, const Json::parser_callback_t& keep) {
  auto answer = parse_json(text, keep);
  if (!answer) return error("parsing command JSON", std::move(answer.error()));
  return std::move(*answer);
}

Result<Json, CommandError> run_cmdline_to_json(const std::string& cmdline) {
  auto text = run_cmdline_to_text(cmdline);
  if (!text) return fail(std::move(text.error()));
  return parse_answer(*text);
}

Result<Json> run_submit_cmdline(const std::string& cmdline, const std::string& shown) {
  auto words = platform::split_words(cmdline);
  if (!words) return fail("Failed to parse command line");
  if (words->empty()) return fail("Empty command");
  auto run = platform::run_captured(app_command(std::move(*words), shown));
  if (!run) return fail("spawn: " + run.error());
  if (run->too_large) return fail(std::string(platform::kAnswerTooLarge));
  if (run->exit == 0) {
    // Unlike the text path, this output is always converted lossily, with no validity check first.
    auto answer = parse_json(lossy_utf8(run->out));
    if (!answer) return fail("parse json: " + answer.error());
    return std::move(*answer);
  }
  // A rejected submission may come as a JSON document on standard error.
  std::string stderr_text = lossy_utf8(run->err);
  // A document on standard error becomes the successful result despite the nonzero exit. Only
  // unparsable standard error is reported as a failure.
  if (auto verdict = parse_json(stderr_text)) return std::move(*verdict);
  return fail(command_failed(shown, tui::strip_controls(stderr_text), *run));
}

}  // namespace dyx::services
