#pragma once
// The running of a supervision: each command runs to its end, its output lines go into its log (each cut to what
// a screen can use), and a failed run is restarted within a retry budget. The user may stop a command, which
// ends its process group, and start it again. Otherwise children are ended only when the program quits; a
// restart waits for the previous run to end.
//
// Each command runs placeholders expanded, split into words, started without a shell and without DYX_TUI_JSON;
// its standard input is empty and its standard error discarded, unless the settings show it among the output. From
// a line that is not UTF-8 on, its output (or its standard error) is discarded, and the run counts by how the child
// ends.
#include <cstddef>
#include <memory>

#include "state/supervision.hpp"

namespace dyx::services {

// Starts supervising, once: one detached thread per command, or one running them in order.
void supervise(const std::shared_ptr<state::Supervision>& supervision);

// The user's stop: at once "[stopped]" in the command's log, and nothing restarts it; a worker ends its running
// child (SIGTERM to its group, then SIGKILL after a short grace). Nothing for a command that has ended.
void stop_command(const std::shared_ptr<state::Supervision>& supervision, size_t command);

// The user's restart: at once "[restarted]" in the command's log; a worker ends its running child as a stop
// does, then supervises the command again with a fresh retry budget.
void restart_command(const std::shared_ptr<state::Supervision>& supervision, size_t command);

}  // namespace dyx::services
