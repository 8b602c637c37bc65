#pragma once
// How long loaded option lists stay fresh: the option worker's cache and the form's own re-fetch use it alike.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/environment.hpp"

namespace dyx::state {

// DYX_TUI_OPTIONS_TTL_SEC, read at every call: decimal digits with an optional "+", default 30 seconds (also for
// anything unreadable); 0 turns caching and re-fetching off (nullopt).
inline std::optional<std::chrono::seconds> options_ttl() {
  constexpr std::chrono::seconds kDefault{30};
  const std::optional<std::string> env = platform::env_var("DYX_TUI_OPTIONS_TTL_SEC");
  if (!env) return kDefault;
  std::string_view text = *env;
  if (text.starts_with('+')) text.remove_prefix(1);
  uint64_t seconds = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  if (text.empty() || error != std::errc{} || stop != end) return kDefault;
  if (seconds == 0) return std::nullopt;
  using Rep = std::chrono::seconds::rep;
  return std::chrono::seconds(static_cast<Rep>(std::min<uint64_t>(seconds, std::numeric_limits<Rep>::max())));
}

}  // namespace dyx::state
