#include "platform/thread.hpp"

#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/command_trace.hpp"

namespace dyx::platform {
namespace {

// The body under the command trace of the thread that asked for it.
std::function<void()> traced(std::function<void()> body) {
  std::optional<CommandTrace> trace = inherited_command_trace();
  if (!trace) return body;
  return [trace = std::move(*trace), body = std::move(body)] {
    const CommandTraceScope scope(trace);
    body();
  };
}

void run_guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    // The job has failed; the rest of the program carries on.
  }
}

// The workers' own threads carry no trace: each job brings its own.
bool start_untraced(std::function<void()> body) {
  try {
    std::thread([body = std::move(body)] { run_guarded(body); }).detach();
    return true;
  } catch (...) {
    return false;
  }
}

// Immortal: a worker may still take from it while the program ends.
class Workers {
 public:
  static Workers& get() {
    static Workers& workers = *new Workers;
    return workers;
  }

  bool run(std::function<void()> body) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (running_ >= kMaxWorkers) {
        queue_.push_back(std::move(body));
        return true;
      }
      ++running_;
    }
    // Shared, so that the job is still at hand when the thread is refused.
    auto job = std::make_shared<std::function<void()>>(std::move(body));
    if (start_untraced([this, job] { work(std::move(*job)); })) return true;
    std::lock_guard<std::mutex> hold(mutex_);
    --running_;
    if (running_ == 0) return false;
    // A worker that is running takes it when done.
    queue_.push_back(std::move(*job));
    return true;
  }

 private:
  void work(std::function<void()> body) {
    for (;;) {
      run_guarded(body);
      std::lock_guard<std::mutex> hold(mutex_);
      if (queue_.empty()) {
        --running_;
        return;
      }
      body = std::move(queue_.front());
      queue_.pop_front();
    }
  }

  std::mutex mutex_;
  size_t running_ = 0;
  std::deque<std::function<void()>> queue_;
};

}  // namespace

bool spawn_detached(std::function<void()> body) { return Workers::get().run(traced(std::move(body))); }

bool start_thread(std::function<void()> body) { return start_untraced(traced(std::move(body))); }

std::string failed_worker_text() {
  try {
    throw;
  } catch (const std::exception& e) {
    return std::string("worker failed: ") + e.what();
  } catch (...) {
    return "worker failed";
  }
}

}  // namespace dyx::platform
