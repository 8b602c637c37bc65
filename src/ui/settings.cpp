#include "ui/settings.hpp"

#include <algorithm>
#include <charconv>

#include "platform/ascii.hpp"
#include "platform/environment.hpp"

namespace dyx::ui {

bool parse_switch(const std::optional<std::string>& value) {
  if (!value) return false;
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
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return fallback;
  }
  uint64_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (error != std::errc() || end != digits.data() + digits.size()) return fallback;
  return count;
}

HeadlessSettings read_headless_settings() {
  HeadlessSettings settings;
  settings.headless = parse_switch(platform::env_var("DYX_TUI_HEADLESS"));
  settings.ticks = parse_count(platform::env_var("DYX_TUI_TICKS"), 10);
  settings.enter_id = platform::env_var("DYX_TUI_HEADLESS_ENTER_ID");
  settings.summary = parse_switch(platform::env_var("DYX_TUI_SMOKE_SUMMARY"));
  return settings;
}

TerminalSettings read_terminal_settings() {
  TerminalSettings settings;
  const auto no_color = platform::env_var("NO_COLOR");
  settings.colors = !no_color || no_color->empty();
  settings.mouse = !parse_off_switch(platform::env_var("DYX_TUI_MOUSE"));
  return settings;
}

bool read_reload_setting() { return !parse_off_switch(platform::env_var("DYX_TUI_RELOAD")); }

std::optional<std::string> read_log_path(const std::optional<std::string>& flag) {
  if (flag) return flag;
  auto path = platform::env_var("DYX_TUI_LOG");
  if (path && path->empty()) return std::nullopt;
  return path;
}

}  // namespace dyx::ui
