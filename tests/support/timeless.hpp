#pragma once
// A failure text with how long the command ran put as "<time>": the rest of it is exact, the time never is.
#include <regex>
#include <string>

namespace dyx::testing {

inline std::string timeless(const std::string& text) {
  static const std::regex kRan(" after ([0-9]+ min )?[0-9.]+ m?s");
  return std::regex_replace(text, kRan, " after <time>");
}

}  // namespace dyx::testing
