#pragma once
// What a failed command tells beside its fixed text: how it ended, how long it ran, what it said on standard error.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/process.hpp"

namespace dyx::services {

inline constexpr size_t kStderrTailLines = 20;

// The last lines of a child's standard error, without escape sequences or other controls.
std::string stderr_tail_lines(std::string_view text, size_t lines = kStderrTailLines);
// "Command failed: " and the command line as shown, the child's words on standard error below it, and how it
// ended with how long it ran on the last line.
std::string command_failed(std::string_view shown, std::string_view stderr_text, const platform::ChildEnd& end);

}  // namespace dyx::services
