#pragma once
// What a failed command tells beside its fixed text: how it ended, how long it ran, what it said on standard error.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/process.hpp"

namespace dyx::services {

inline constexpr size_t kStderrTailLines = 20;

// "exit status 2", "killed by SIGKILL", or "ended without a status" when it could not be waited for.
std::string ending_text(const platform::ChildEnd& end);
// "350 ms", "4.2 s", "3 min 7 s".
std::string duration_text(std::chrono::milliseconds ran);
// The last lines of a child's standard error, without escape sequences or other controls.
std::string stderr_tail_lines(std::string_view text, size_t lines = kStderrTailLines);
// "Command failed: " and the command line as shown, the child's words on standard error below it, and how it
// ended with how long it ran on the last line.
std::string command_failed(std::string_view shown, std::string_view stderr_text, const platform::ChildEnd& end);

}  // namespace dyx::services
