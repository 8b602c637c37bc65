#pragma once
// Commands whose standard output reports progress line by line before the result document.
#include <functional>
#include <string>

#include "platform/channel.hpp"
#include "state/progress_event.hpp"

namespace dyx::services {

// Runs the command on a detached worker thread, sending its progress events and then one final event.
void spawn_streaming_cmd(std::string cmdline, platform::Sender<state::ProgressEvent> tx);

// The worker's body: zero or more progress events, then exactly one with `done` set.
void run_streaming_cmd(const std::string& cmdline, const std::function<void(state::ProgressEvent)>& emit);

}  // namespace dyx::services
