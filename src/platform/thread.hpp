#pragma once
// Detached worker threads. The program cannot run without them, so a refused thread ends it.
#include <functional>

namespace dyx::platform {

// Runs right before the program ends on a fatal error, e.g. to restore the terminal.
void set_fatal_hook(void (*hook)());

// Starts `body` on a detached thread. An exception leaving `body` ends only that worker. When the system refuses
// the thread: the fatal hook, "failed to spawn thread" on standard error, exit status 1.
void spawn_detached(std::function<void()> body);

}  // namespace dyx::platform
