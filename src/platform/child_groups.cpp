#include "platform/child_groups.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "platform/graceful_end.hpp"
#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

// How often the reaper looks for emptied groups and ended orphans while there are any to look for.
constexpr long long kSweepMs = 1000;

// A list of slots that only grows and is never freed, so that a signal handler can walk it at any moment
// without a lock. A slot holds 0 when free, the group while its leader runs, and minus the group once the
// leader has ended (it stays unreaped, keeping the number, until the slot is freed). Its length is the largest
// number of groups alive at once.
struct Slot {
  std::atomic<pid_t> group{0};
  // When SIGKILL is due for what is left of a group that was asked to end, in milliseconds; 0 for never.
  std::atomic<long long> kill_at{0};
  Slot* next = nullptr;
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<Slot*>::is_always_lock_free);

std::atomic<Slot*> g_slots{nullptr};
std::atomic<bool> g_ending{false};
// Starts and reaps under way: quitting waits for them, so that it neither misses a child nor signals a number
// that was just given back.
std::atomic<int> g_busy{0};
// A leader was reaped: its children that lived on were handed to us, and the reaper should look for them.
std::atomic<bool> g_orphans_due{false};
std::atomic<int> g_live_orphans{0};
std::atomic<bool> g_reaper_running{false};
// Counts the starts of children; changed only under the lock.
uint64_t g_starts = 0;

// Held by starts (spawn and listing), reaps and the ending of a listed group on request; never by signal
// handlers. Immortal: workers may still use it while the program ends.
std::mutex& lock() {
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}
std::condition_variable& reaper_wake() {
  static std::condition_variable& wake = *new std::condition_variable;
  return wake;
}

pid_t group_of(pid_t listed) { return listed < 0 ? -listed : listed; }

bool enter_busy() {
  g_busy.fetch_add(1);
  if (!g_ending.load()) return true;
  g_busy.fetch_sub(1);
  return false;
}
void leave_busy() { g_busy.fetch_sub(1); }

Slot* find_slot(pid_t group) {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    if (group_of(slot->group.load()) == group) return slot;
  }
  return nullptr;
}

void reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) < 0 && errno == EINTR) {
  }
}

bool leader_has_ended(pid_t leader) {
  siginfo_t info{};
  info.si_pid = 0;
  while (::waitid(P_PID, static_cast<id_t>(leader), &info, WEXITED | WNOWAIT | WNOHANG) < 0) {
    if (errno != EINTR) return true;  // nothing left to wait for
  }
  return info.si_pid != 0;
}

// Nothing of the group lives on. A group no longer listed is none of our business any more.
bool group_done(pid_t group) {
  if (find_slot(group) == nullptr) return true;
  return leader_has_ended(group) && only_leader_left(group);
}

// Lock held. The number is forgotten before the leader is reaped: from then on nothing signals it.
void reap_leader(Slot& slot, pid_t group) {
  if (!enter_busy()) return;  // quitting: the zombie goes with the program
  slot.kill_at.store(0);
  slot.group.store(0);
  reap(group);
  leave_busy();
  g_orphans_due.store(true);
}

// Our children that no start listed: descendants of a command handed to us when their parent ended.
template <class Visit>
void visit_orphans(Visit visit) {
  (void)visit_children(
      [](const ChildProcess& child, void* context) {
        if (find_slot(child.pid) == nullptr) (*static_cast<Visit*>(context))(child);
      },
      &visit);
}

// Reaps the ended orphans; the number of those still running. For quitting, when nothing starts any more.
int reap_orphans_on_quit() {
  int live = 0;
  visit_orphans([&live](const ChildProcess& orphan) {
    if (orphan.ended) {
      reap(orphan.pid);
    } else {
      ++live;
    }
  });
  return live;
}

void signal_orphans(int sig) {
  visit_orphans([sig](const ChildProcess& orphan) {
    if (orphan.ended) return;
    // Unreaped, it keeps its number, and the number of the group it leads.
    if (orphan.group == orphan.pid) ::kill(-orphan.pid, sig);
    ::kill(orphan.pid, sig);
  });
}

// Ended orphans found by one look, to be reaped if no child started meanwhile: a child that ends at once can be
// seen before it is listed.
struct EndedOrphans {
  pid_t pids[64] = {};
  size_t count = 0;
  int live = 0;
};

// The slow looks at the system's process list run without the lock, so that starts and the main thread's
// requests to end a group never wait for them; only the reaping itself holds it.
void sweep(std::unique_lock<std::mutex>& hold) {
  if (g_ending.load()) return;
  const long long now = monotonic_ms();
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    const long long due = slot->kill_at.load();
    if (due == 0 || due > now) continue;
    slot->kill_at.store(0);
    if (const pid_t group = group_of(slot->group.load()); group != 0) ::kill(-group, SIGKILL);
  }
  const uint64_t starts = g_starts;
  hold.unlock();
  EndedOrphans ended;
  visit_orphans([&ended](const ChildProcess& orphan) {
    if (!orphan.ended) {
      ++ended.live;
    } else if (ended.count < std::size(ended.pids)) {
      ended.pids[ended.count++] = orphan.pid;
    }
  });
  // Nothing can join a group that holds only its ended leader, so the answer stays true until the reap.
  std::vector<pid_t> lone_leaders;
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    const pid_t listed = slot->group.load();
    if (listed < 0 && group_holds_others(-listed, -listed) != std::optional<bool>(true)) lone_leaders.push_back(-listed);
  }
  hold.lock();
  g_live_orphans.store(ended.live);
  // More ended orphans than one look keeps are left to the next.
  g_orphans_due.store(ended.count == std::size(ended.pids));
  if (g_starts == starts) {
    for (size_t i = 0; i < ended.count; ++i) {
      if (!enter_busy()) break;
      if (find_slot(ended.pids[i]) == nullptr) reap(ended.pids[i]);
      leave_busy();
    }
  } else {
    g_orphans_due.store(true);
  }
  for (const pid_t leader : lone_leaders) {
    if (Slot* slot = find_slot(leader); slot != nullptr && slot->group.load() == -leader) reap_leader(*slot, leader);
  }
}

// Milliseconds until the next sweep is due; nothing while there is nothing to look after.
std::optional<long long> next_sweep_in() {
  std::optional<long long> wait;
  if (g_live_orphans.load() > 0 || g_orphans_due.load()) wait = kSweepMs;
  const long long now = monotonic_ms();
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    if (slot->group.load() != 0 && !wait) wait = kSweepMs;
    if (const long long due = slot->kill_at.load(); due != 0) wait = std::min(wait.value_or(due - now), due - now);
  }
  if (wait && *wait < 0) wait = 0;
  return wait;
}

[[noreturn]] void run_reaper() {
  std::unique_lock<std::mutex> hold(lock());
  for (;;) {
    sweep(hold);
    if (const auto wait = next_sweep_in()) {
      reaper_wake().wait_for(hold, std::chrono::milliseconds(*wait));
    } else {
      reaper_wake().wait(hold);
    }
  }
}

// Lock held. Adopting orphans is only safe with a reaper for them; until a thread is granted, the next start tries
// again.
void start_reaper() {
  if (g_reaper_running.load()) return;
  try {
    std::thread(run_reaper).detach();
  } catch (...) {
    return;
  }
  g_reaper_running.store(true);
  adopt_orphaned_descendants();
}

}  // namespace

bool begin_child_start() {
  if (!enter_busy()) return false;
  lock().lock();
  ++g_starts;
  start_reaper();
  return true;
}

void end_child_start() {
  lock().unlock();
  leave_busy();
}

void add_child_group(pid_t group) {
  for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
    pid_t free = 0;
    if (slot->group.compare_exchange_strong(free, group)) return reaper_wake().notify_one();
  }
  // Out of memory, the child goes unlisted: it can still be waited for, only not ended on quit.
  Slot* slot = new (std::nothrow) Slot;
  if (slot == nullptr) return;
  slot->group.store(group);
  slot->next = g_slots.load();
  while (!g_slots.compare_exchange_weak(slot->next, slot)) {
  }
  reaper_wake().notify_one();
}

void leader_ended(pid_t group) {
  // Looked at before taking the lock: nothing can join a group whose only member is its ended leader, so the answer
  // "nothing else" cannot go stale.
  const bool lives_on = group_holds_others(group, group) == std::optional<bool>(true);
  std::lock_guard<std::mutex> hold(lock());
  Slot* slot = find_slot(group);
  if (slot != nullptr) slot->group.store(-group);
  // Where the members cannot be listed, the leader goes at once: a group that lives on is then not ended on quit,
  // but no stranger is signalled either.
  if (lives_on) return reaper_wake().notify_one();
  if (slot != nullptr) return reap_leader(*slot, group);
  reap(group);
}

bool group_is_empty(pid_t group) {
  const int saved = errno;
  const bool empty = ::kill(-group, 0) != 0 && errno == ESRCH;
  errno = saved;
  return empty;
}

bool only_leader_left(pid_t group) {
  if (const auto others = group_holds_others(group, group)) return !*others;
  return group_is_empty(group);
}

bool signal_listed_group(pid_t group, int sig) {
  std::lock_guard<std::mutex> hold(lock());
  if (find_slot(group) == nullptr) return false;
  ::kill(-group, sig);
  return true;
}

void end_group(pid_t group) {
  end_with_grace([group](int sig) { signal_listed_group(group, sig); }, [group] { return group_done(group); },
                 kEndGraceMs);
}

void end_group_soon(pid_t group) {
  std::lock_guard<std::mutex> hold(lock());
  Slot* slot = find_slot(group);
  if (slot == nullptr) return;
  ::kill(-group, SIGTERM);
  slot->kill_at.store(monotonic_ms() + kEndGraceMs);
  reaper_wake().notify_one();
}

void end_child_groups() {
  const auto signal_all = [](int sig) {
    for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
      if (const pid_t listed = slot->group.load(); listed != 0) ::kill(-group_of(listed), sig);
    }
    signal_orphans(sig);
  };
  const auto all_done = [] {
    for (Slot* slot = g_slots.load(); slot != nullptr; slot = slot->next) {
      if (const pid_t listed = slot->group.load(); listed != 0 && !group_done(group_of(listed))) return false;
    }
    return reap_orphans_on_quit() == 0;
  };
  end_with_grace(signal_all, all_done, kEndGraceMs);
  wait_until([] { return reap_orphans_on_quit() == 0; }, monotonic_ms() + kEndGraceMs);
}

void quit_child_groups() {
  g_ending.store(true);
  // A child being started right now is listed before it can be missed, and a number being given back is gone.
  wait_until([] { return g_busy.load() == 0; }, monotonic_ms() + kEndGraceMs);
  end_child_groups();
}

}  // namespace dyx::platform
