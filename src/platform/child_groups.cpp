#include "platform/child_groups.hpp"

#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <new>

namespace dyx::platform {
namespace {

// A list of slots that only grows and is never freed, so that a signal handler can walk it at any moment
// without a lock. A slot holds 0 when free, the group while its leader runs, and minus the group once the
// leader has ended. Its length is the largest number of groups alive at once.
struct Slot {
  std::atomic<pid_t> group{0};
  Slot* next = nullptr;
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<Slot*>::is_always_lock_free);

std::atomic<Slot*> g_slots{nullptr};
std::atomic<bool> g_ending{false};
std::atomic<int> g_starting{0};

pid_t group_of(pid_t listed) { return listed < 0 ? -listed : listed; }

// A free slot, or one whose group is gone, taken for `group`.
bool take_slot(Slot& slot, pid_t group) {
  pid_t listed = slot.group.load();
  if (listed > 0 || (listed < 0 && !group_is_empty(-listed))) return false;
  return slot.group.compare_exchange_strong(listed, group);
}

void signal_all(int sig) {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    if (const pid_t listed = slot->group.load(); listed != 0) ::kill(-group_of(listed), sig);
  }
}

bool all_empty() {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    if (const pid_t listed = slot->group.load(); listed != 0 && !group_is_empty(group_of(listed))) return false;
  }
  return true;
}

long long now_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void nap_ms(long ms) {
  timespec pause{0, ms * 1'000'000};
  ::nanosleep(&pause, nullptr);
}

// Waits, in short naps, until `done` holds or `deadline` passes.
template <class Done>
void wait_until(Done done, long long deadline) {
  while (!done() && now_ms() < deadline) nap_ms(2);
}

}  // namespace

bool begin_child_start() {
  g_starting.fetch_add(1);
  if (!g_ending.load()) return true;
  g_starting.fetch_sub(1);
  return false;
}

void end_child_start() { g_starting.fetch_sub(1); }

void add_child_group(pid_t group) {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    if (take_slot(*slot, group)) return;
  }
  // Out of memory, the child goes unlisted: it can still be waited for, only not ended on quit.
  Slot* slot = new (std::nothrow) Slot;
  if (slot == nullptr) return;
  slot->group.store(group);
  slot->next = g_slots.load();
  while (!g_slots.compare_exchange_weak(slot->next, slot)) {
  }
}

void leader_ended(pid_t group) {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    pid_t listed = group;
    if (slot->group.compare_exchange_strong(listed, -group)) return;
  }
}

// A group keeps its number while any process is in it (a leader not yet reaped included), so the number cannot
// have passed to a stranger's group meanwhile.
bool group_is_empty(pid_t group) {
  const int saved = errno;
  const bool empty = ::kill(-group, 0) != 0 && errno == ESRCH;
  errno = saved;
  return empty;
}

void end_group(pid_t group) {
  ::kill(-group, SIGTERM);
  wait_until([group] { return group_is_empty(group); }, now_ms() + kEndGraceMs);
  if (!group_is_empty(group)) ::kill(-group, SIGKILL);
}

void end_child_groups() {
  signal_all(SIGTERM);
  wait_until(all_empty, now_ms() + kEndGraceMs);
  signal_all(SIGKILL);
}

void quit_child_groups() {
  g_ending.store(true);
  // A child being started right now is listed before it can be missed.
  wait_until([] { return g_starting.load() == 0; }, now_ms() + kEndGraceMs);
  end_child_groups();
}

}  // namespace dyx::platform
