#pragma once
// Runs command lines of the fronted application as child processes and reads their JSON answers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"
#include "platform/process.hpp"
#include "platform/result.hpp"

namespace dyx::services {

// Only `message` is ever shown; `cause` keeps the system's or the JSON reader's error.
struct CommandError {
  std::string message;
  std::optional<std::string> cause;
};

// A child of the fronted application: the words as given, with DYX_TUI_JSON=1 asking for JSON output, recorded as
// `shown`.
platform::Command app_command(std::vector<std::string> words, std::string shown);

// Expands placeholders, splits, runs, and parses standard output as exactly one JSON document.
Result<Json, CommandError> run_cmdline_to_json(const std::string& cmdline);
// The same without the parsing: standard output as text.
Result<std::string, CommandError> run_cmdline_to_text(const std::string& cmdline);
// An answer's text as exactly one JSON document; `keep` as for parse_json.
Result<Json, CommandError> parse_answer(std::string_view text, const Json::parser_callback_t& keep = nullptr);

// The form-submit variant: no placeholder expansion, and a failed child may answer with JSON on standard error.
// Error texts name the command line as `shown` (without expanded placeholders or secrets).
Result<Json> run_submit_cmdline(const std::string& cmdline, const std::string& shown);
inline Result<Json> run_submit_cmdline(const std::string& cmdline) { return run_submit_cmdline(cmdline, cmdline); }

}  // namespace dyx::services
