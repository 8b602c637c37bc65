#pragma once
// A watchdog's settings, as a menu entry or a pane document gives them. A setting not given keeps the settings
// record's own initial value.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/menu_item.hpp"
#include "platform/json.hpp"
#include "state/supervision.hpp"

namespace dyx::panes {

state::WatchdogConfig watchdog_config(const model::MenuItem& item);

// A value of another type than the expected one counts as absent, so does a negative count. Exit codes are the
// integers of the list within the signed 64-bit range, each kept as its low 32 bits.
state::WatchdogConfig watchdog_config(const Json& spec);

// The keys of the settings, as entries and documents name them.
std::span<const std::string_view> watchdog_setting_keys();

// The names `stderr` takes, in lower case; any letter case is read. Another name leaves the setting as it was.
std::span<const std::string_view> stderr_lines_names();
bool names_stderr_lines(std::string_view text);

// The commands and every setting, each part preceded by its length, so that no two watchdogs share a key unless
// they supervise alike.
std::string supervision_key(const std::vector<std::string>& commands, const state::WatchdogConfig& config);

}  // namespace dyx::panes
