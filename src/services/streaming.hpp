#pragma once
// Commands whose standard output reports progress line by line before the result document.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/channel.hpp"
#include "state/progress_event.hpp"

namespace dyx::services {

using EmitProgress = std::function<void(state::ProgressEvent)>;

// Runs the command on a detached worker thread, sending its progress events and then one final event, each
// marked with `stream`.
void spawn_streaming_cmd(std::string cmdline, uint64_t stream, platform::Sender<state::ProgressEvent> tx);

// The worker's body: zero or more progress events, then exactly one with `done` set. The final event goes out
// as soon as the result line is read; the child is still waited for before this returns.
void run_streaming_cmd(const std::string& cmdline, const EmitProgress& emit);

// run_streaming_cmd, except that when it throws before its final event, the final event is the failure's text.
void run_streaming_guarded(const std::string& cmdline, const EmitProgress& emit);

}  // namespace dyx::services
