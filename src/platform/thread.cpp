#include "platform/thread.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

namespace dyx::platform {
namespace {

std::atomic<void (*)()> fatal_hook{nullptr};

}  // namespace

void set_fatal_hook(void (*hook)()) { fatal_hook.store(hook); }

void spawn_detached(std::function<void()> body) {
  try {
    std::thread([body = std::move(body)] {
      try {
        body();
      } catch (...) {
        // The worker has failed; the rest of the program carries on.
      }
    }).detach();
  } catch (const std::system_error&) {
    if (void (*hook)() = fatal_hook.load()) hook();
    std::fputs("failed to spawn thread\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
}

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
