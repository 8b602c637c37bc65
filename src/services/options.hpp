#pragma once
// Choices of select fields, read from a command's JSON answer and cached for the options' lifetime.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "services/cli_runner.hpp"
#include "services/loader.hpp"
#include "state/load_msg.hpp"

namespace dyx::services {

// The choices of an answer's text, in order. `unwrap` is a dotted path ("data.items" by default);
// "list[]value/label" picks both texts out of every list element. The answer is read without building its tree,
// so hundreds of thousands of options cost about the size of their texts; the error is the runner's
// "parsing command JSON".
Result<state::LoadChoices, CommandError> parse_options(std::string_view answer,
                                                       const std::optional<std::string>& unwrap);

// The choices from the cache or from running `command`, reported with target Options. `refresh` skips the lookup
// but still stores the new choices; without a lifetime `ttl` nothing is cached.
state::LoadMsg load_options(const std::string& command, const std::optional<std::string>& unwrap, std::string key,
                            bool refresh, std::optional<std::chrono::seconds> ttl);

void spawn_load_options_cmd(std::string command, std::optional<std::string> unwrap, std::string key, bool refresh,
                            std::optional<std::chrono::seconds> ttl, LoadSender tx);

}  // namespace dyx::services
