#include "platform/child_groups.hpp"

#include <signal.h>

#include <atomic>
#include <new>

namespace dyx::platform {
namespace {

// A list of slots that only grows and is never freed, so that a signal handler can walk it at any moment
// without a lock; a slot holding 0 is free. Its length is the largest number of children alive at once.
struct Slot {
  std::atomic<pid_t> group{0};
  Slot* next = nullptr;
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<Slot*>::is_always_lock_free);

std::atomic<Slot*> g_slots{nullptr};

}  // namespace

void add_child_group(pid_t group) {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    pid_t free = 0;
    if (slot->group.compare_exchange_strong(free, group)) return;
  }
  // Out of memory, the child goes unlisted: it can still be waited for, only not ended on quit.
  Slot* slot = new (std::nothrow) Slot;
  if (slot == nullptr) return;
  slot->group.store(group);
  slot->next = g_slots.load();
  while (!g_slots.compare_exchange_weak(slot->next, slot)) {
  }
}

void remove_child_group(pid_t group) {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    pid_t listed = group;
    if (slot->group.compare_exchange_strong(listed, 0)) return;
  }
}

void terminate_child_groups() {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    if (const pid_t group = slot->group.load(); group > 0) ::kill(-group, SIGTERM);
  }
}

}  // namespace dyx::platform
