#pragma once
// Worker threads. Jobs run on at most kMaxWorkers threads at once; a job beyond that waits its turn in a queue.
// The threads are detached and end when the queue is empty.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dyx::platform {

// A job may block for the whole life of a child process; requests whose answers are no longer wanted end their
// children, so in practice few run at once.
inline constexpr size_t kMaxWorkers = 32;

// The error of a job the system refused a thread for.
inline constexpr std::string_view kThreadRefused = "failed to spawn thread";

// Runs `body` on a worker thread, now or once one is free, under the command trace of the calling thread. An
// exception leaving `body` ends only that job.
// False when the system refuses a thread and no worker runs that could take the job later: `body` is dropped.
[[nodiscard]] bool spawn_detached(std::function<void()> body);

// Starts `body` on a thread of its own, outside the workers' bound, for work that lives as long as something the
// user started (a supervised command). False when the system refuses the thread.
[[nodiscard]] bool start_thread(std::function<void()> body);

// Inside a catch block: "worker failed: " and what the exception in flight says, for a worker's error report.
std::string failed_worker_text();

}  // namespace dyx::platform
