#pragma once
// A watchdog's settings, as a menu entry or a pane document gives them, with one set of defaults: in order, all
// at once, no restarts, a second between restarts, only exit code 0 succeeds, no panic command.
#include "model/menu_item.hpp"
#include "platform/json.hpp"
#include "state/supervision.hpp"

namespace dyx::panes {

state::WatchdogConfig watchdog_config(const model::MenuItem& item);

// A value of another type than the expected one counts as absent, so does a negative count. Exit codes are the
// integers of the list within the signed 64-bit range, each kept as its low 32 bits.
state::WatchdogConfig watchdog_config(const Json& spec);

}  // namespace dyx::panes
