#pragma once
// Plumbing shared by the demo application's sub-commands: arguments, answers, usage errors.
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace dyx::example_app {

using Json = nlohmann::json;
// The words after the sub-command name.
using Args = std::vector<std::string_view>;

// Exit status for a malformed invocation.
inline constexpr int kUsageStatus = 2;

// The usual answer shape: {"ok": true, "data": data}.
Json ok_answer(Json data);
// The one answer document: compact on one line when the caller asked for JSON, indented otherwise.
void print_answer(const Json& answer, std::FILE* stream = stdout);
// One compact line, flushed at once so a reader sees it while we keep working.
void print_line(const Json& document);
// Writes "example-app: " and the message to stderr and gives kUsageStatus.
int usage_error(std::string_view message);

// Value of "--flag N"; the fallback when the flag is absent, nothing when N is not a whole number.
std::optional<uint64_t> uint_option(const Args& args, std::string_view flag, uint64_t fallback);

}  // namespace dyx::example_app
