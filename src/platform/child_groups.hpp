#pragma once
// The process groups of the children still running, so that the program, however it ends, can end them too.
// Every child started through platform/process is listed from its start until it is waited for.
#include <sys/types.h>

namespace dyx::platform {

void add_child_group(pid_t group);
void remove_child_group(pid_t group);

// SIGTERM to every listed group, without waiting. Async-signal-safe, so signal handlers may call it.
void terminate_child_groups();

}  // namespace dyx::platform
