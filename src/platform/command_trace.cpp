/*
 * Holds the innermost trace of each thread in a thread-local pointer: a scope saves the previous
 * pointer and restores it when destroyed, so scopes on one thread must end in reverse order of
 * creation.
 */
#include "platform/command_trace.hpp"

#include <utility>

namespace dyx::platform {
namespace {

thread_local const CommandTrace* t_current = nullptr;

}  // namespace

CommandTraceScope::CommandTraceScope(std::optional<CommandTrace> trace) : trace_(std::move(trace)), outer_(t_current) {
  // An empty trace leaves the outer one in effect.
  if (trace_) t_current = &*trace_;
}

CommandTraceScope::~CommandTraceScope() { t_current = outer_; }

const CommandTrace* current_command_trace() { return t_current; }

std::optional<CommandTrace> inherited_command_trace() {
  if (t_current == nullptr) return std::nullopt;
  return *t_current;
}

std::optional<CommandTrace> traced_as(std::string origin) {
  if (t_current == nullptr || !t_current->log) return std::nullopt;
  return CommandTrace{t_current->log, std::move(origin)};
}

}  // namespace dyx::platform
