#pragma once
// Children of a navigation node: run the node's command and pick the list out of its answer.
// Both block until the command has finished.
#include "model/menu_item.hpp"
#include "platform/json.hpp"
#include "platform/result.hpp"
#include "services/cli_runner.hpp"
#include "state/load_msg.hpp"

namespace dyx::services {

// A top-level entry: its `command` and `unwrap`.
Result<state::LoadOutcome, CommandError> load_lazy_children_cmd(const model::MenuItem& item);
// A loaded node: its "command" and "unwrap" members, each only when it is a string.
Result<state::LoadOutcome, CommandError> load_lazy_children_value_cmd(const Json& node);

}  // namespace dyx::services
