#include "platform/memory_release.hpp"

#include <atomic>

#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

// Below this, giving memory back costs more than it returns.
constexpr size_t kWorthReleasing = size_t(8) << 20;

std::atomic<size_t>& released() {
  static std::atomic<size_t> bytes{0};
  return bytes;
}

}  // namespace

void note_released(size_t bytes) { released().fetch_add(bytes, std::memory_order_relaxed); }

void release_memory_if_due() {
  if (released().load(std::memory_order_relaxed) < kWorthReleasing) return;
  released().store(0, std::memory_order_relaxed);
  release_free_memory();
}

}  // namespace dyx::platform
