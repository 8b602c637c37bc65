#pragma once
// Where the commands a thread runs are recorded, and what asked for them. The process runner records every child
// it starts under the trace of its thread; a worker thread starts under the trace of the thread that made it, so
// only the places that know what a request is for name it.
#include <memory>
#include <optional>
#include <string>

#include "platform/command_log.hpp"

namespace dyx::platform {

struct CommandTrace {
  std::shared_ptr<CommandLog> log;
  std::string origin;
};

// For the life of the scope, this thread's children are recorded under `trace`.
class CommandTraceScope {
 public:
  explicit CommandTraceScope(std::optional<CommandTrace> trace);
  ~CommandTraceScope();
  CommandTraceScope(const CommandTraceScope&) = delete;
  CommandTraceScope& operator=(const CommandTraceScope&) = delete;

 private:
  std::optional<CommandTrace> trace_;
  const CommandTrace* outer_;
};

// The trace of the innermost scope on this thread, or null.
const CommandTrace* current_command_trace();
// A copy of it, for a thread about to start.
std::optional<CommandTrace> inherited_command_trace();
// This thread's log under another origin; nothing without a log.
std::optional<CommandTrace> traced_as(std::string origin);

}  // namespace dyx::platform
