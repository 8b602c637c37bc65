/*
 * Turns environment variables into the UI's run settings. The three parsers each take an optional
 * string and give their own default when it is unset, and each read_ function looks its variables
 * up through platform::env_var on every call, so nothing is cached and the calls may come in any
 * order.
 */
#include "ui/settings.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/ascii.hpp"
#include "platform/environment.hpp"
#include "state/options_ttl.hpp"

namespace dyx::ui {

bool parse_switch(const std::optional<std::string>& value) {
  if (!value) return false;
  // Only the case is folded: no blanks are trimmed, so " yes" or "1 " counts as off.
  const std::string lower = platform::ascii_lower(*value);
  return lower == "1" || lower == "true" || lower == "yes";
}

bool parse_off_switch(const std::optional<std::string>& value) {
  if (!value) return false;
  const std::string lower = platform::ascii_lower(*value);
  return lower == "0" || lower == "false" || lower == "no" || lower == "off";
}

uint64_t parse_count(const std::optional<std::string>& value, uint64_t fallback) {
  if (!value) return fallback;
  std::string_view digits = *value;
  // Only one "+" is dropped: "++5" and "-5" then fail the digit check and give the fallback.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  // A lone "+" leaves nothing and gives the fallback too.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return fallback;
  }
  uint64_t count = 0;
  // Digits alone can still overflow: from_chars reports "18446744073709551616" as out of range,
  // which gives the fallback rather than a wrapped count.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (error != std::errc() || end != digits.data() + digits.size()) return fallback;
  return count;
}

HeadlessSettings read_headless_settings() {
  HeadlessSettings settings;
  settings.headless = parse_switch(platform::env_var("DYX_TUI_HEADLESS"));
  settings.ticks = parse_count(platform::env_var("DYX_TUI_TICKS"), 10);
  // Kept exactly as set, an empty value included.
  settings.enter_id = platform::env_var("DYX_TUI_HEADLESS_ENTER_ID");
  settings.summary = parse_switch(platform::env_var("DYX_TUI_SMOKE_SUMMARY"));
  return settings;
}

TerminalSettings read_terminal_settings() {
  TerminalSettings settings;
  const auto no_color = platform::env_var("NO_COLOR");
  // Any non-empty value turns colours off, "0" and "false" as well; set but empty keeps them on.
  settings.colors = !no_color || no_color->empty();
  settings.mouse = !parse_off_switch(platform::env_var("DYX_TUI_MOUSE"));
  return settings;
}

std::optional<std::chrono::seconds> parse_options_ttl(const std::optional<std::string>& value) {
  const uint64_t seconds = parse_count(value, uint64_t(state::kDefaultOptionsTtl.count()));
  // An unset or unreadable value never gets here as 0, because it takes the default count instead.
  if (seconds == 0) return std::nullopt;
  using Rep = std::chrono::seconds::rep;
  // The seconds count is signed, so a uint64 above its maximum would turn negative on conversion;
  // it is capped instead.
  return std::chrono::seconds(Rep(std::min<uint64_t>(seconds, uint64_t(std::numeric_limits<Rep>::max()))));
}

std::optional<std::chrono::seconds> read_options_ttl() {
  return parse_options_ttl(platform::env_var("DYX_TUI_OPTIONS_TTL_SEC"));
}

bool read_reload_setting() { return !parse_off_switch(platform::env_var("DYX_TUI_RELOAD")); }

std::optional<std::string> read_log_path(const std::optional<std::string>& flag) {
  if (flag) return flag;
  auto path = platform::env_var("DYX_TUI_LOG");
  // Only the environment value is screened for emptiness; a given flag is returned as it came.
  if (path && path->empty()) return std::nullopt;
  return path;
}

}  // namespace dyx::ui
