#pragma once
// Detached worker threads. The program cannot run without them, so a refused thread ends it.
#include <functional>
#include <string>

namespace dyx::platform {

// Runs right before the program ends on a fatal error, e.g. to restore the terminal.
void set_fatal_hook(void (*hook)());

// Starts `body` on a detached thread. An exception leaving `body` ends only that worker. When the system refuses
// the thread: the fatal hook, "failed to spawn thread" on standard error, exit status 1.
void spawn_detached(std::function<void()> body);

// Inside a catch block: "worker failed: " and what the exception in flight says, for a worker's error report.
std::string failed_worker_text();

}  // namespace dyx::platform
