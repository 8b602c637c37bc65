#pragma once
// Command lines split into words the way a POSIX shell does it, without any expansion: blanks separate words,
// quotes and backslashes protect characters, and "#" at the start of a word comments out the rest of the line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.hpp"

namespace dyx::platform {

// Fails on an unterminated quote or a backslash at the very end.
Result<std::vector<std::string>> split_words(std::string_view text);

}  // namespace dyx::platform
