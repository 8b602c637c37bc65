// What the reaper pays each second while children are listed: one look at the system's process list for the
// members of a group, beside its floor in the same run, the single system call that can only tell whether a group
// is empty (it counts an unreaped leader, so it cannot tell when the leader alone is left).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include "platform/os_compat.hpp"

namespace {

void BM_GroupMembersListed(benchmark::State& state) {
  const pid_t group = ::getpgrp();
  for (auto _ : state) benchmark::DoNotOptimize(dyx::platform::group_holds_others(group, ::getpid()));
}
BENCHMARK(BM_GroupMembersListed);

void BM_GroupMembersFloor(benchmark::State& state) {
  const pid_t group = ::getpgrp();
  for (auto _ : state) benchmark::DoNotOptimize(::kill(-group, 0));
}
BENCHMARK(BM_GroupMembersFloor);

}  // namespace
