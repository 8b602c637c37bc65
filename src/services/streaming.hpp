#pragma once
// Commands whose standard output reports progress line by line before the result document.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/channel.hpp"
#include "platform/child_request.hpp"
#include "state/progress_event.hpp"

namespace dyx::services {

using EmitProgress = std::function<void(state::ProgressEvent)>;

// Runs the command on a worker thread, sending its progress events and then one final event, each marked with
// `stream`; when no thread can be had, the final event alone, with the refusal as its error. The child belongs to
// `request`, when there is one.
void spawn_streaming_cmd(std::string cmdline, uint64_t stream, platform::Sender<state::ProgressEvent> tx,
                         std::shared_ptr<platform::ChildRequest> request = nullptr);

// The worker's body: zero or more progress events, then exactly one with `done` set. The final event goes out
// as soon as the result line is read; the child is still waited for before this returns.
void run_streaming_cmd(const std::string& cmdline, const EmitProgress& emit);

// run_streaming_cmd, except that when it throws before its final event, the final event is the failure's text.
void run_streaming_guarded(const std::string& cmdline, const EmitProgress& emit);

}  // namespace dyx::services
