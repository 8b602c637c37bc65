#pragma once
// Choices of select fields, read from a command's JSON answer and cached for DYX_TUI_OPTIONS_TTL_SEC seconds.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.hpp"
#include "services/loader.hpp"
#include "state/load_msg.hpp"
#include "state/options_ttl.hpp"

namespace dyx::services {

using state::options_ttl;

// (label, value) pairs, in order. `unwrap` is a dotted path ("data.items" by default); "list[]value/label" picks
// both texts out of every list element.
std::vector<std::pair<std::string, std::string>> parse_options_from_json(const Json& answer,
                                                                         const std::optional<std::string>& unwrap);

// The answer {"options":[{"label":…,"value":…},…]} from the cache or from running `command`, reported with
// target Options. `refresh` skips the lookup but still stores the new answer.
state::LoadMsg load_options(const std::string& command, const std::optional<std::string>& unwrap, std::string key,
                            bool refresh);

void spawn_load_options_cmd(std::string command, std::optional<std::string> unwrap, std::string key, bool refresh,
                            LoadSender tx);

}  // namespace dyx::services
