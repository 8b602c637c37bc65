#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace dyx::ui {

// "1", or "true"/"yes" in any ASCII case; anything else (and unset) is off.
bool parse_switch(const std::optional<std::string>& value);
// "0", or "false"/"no"/"off" in any ASCII case; anything else (and unset) is on.
bool parse_off_switch(const std::optional<std::string>& value);
// Optional "+", then decimal digits that fit 64 bits; anything else gives the default.
uint64_t parse_count(const std::optional<std::string>& value, uint64_t fallback);

struct HeadlessSettings {
  bool headless = false;
  uint64_t ticks = 10;
  std::optional<std::string> enter_id;
  bool summary = false;
};

HeadlessSettings read_headless_settings();

struct TerminalSettings {
  bool colors = true;
  bool mouse = true;
};

// NO_COLOR set and not empty turns colours off; DYX_TUI_MOUSE "0", "false", "no" or "off" (any case) turns mouse
// reporting off, which gives the terminal's own selection back.
TerminalSettings read_terminal_settings();

// Whether the configuration file is read again when it changes on disk: on unless DYX_TUI_RELOAD turns it off
// ("0", "false", "no" or "off", any case).
bool read_reload_setting();

// The lifetime of cached option lists, from DYX_TUI_OPTIONS_TTL_SEC read as a count: 30 seconds when unset or
// unreadable, none (no caching, no re-fetching) for 0.
std::optional<std::chrono::seconds> parse_options_ttl(const std::optional<std::string>& value);
std::optional<std::chrono::seconds> read_options_ttl();
// The debug log's path: `flag` (--log-file) when given, else DYX_TUI_LOG when set and not empty.
std::optional<std::string> read_log_path(const std::optional<std::string>& flag);

}  // namespace dyx::ui
