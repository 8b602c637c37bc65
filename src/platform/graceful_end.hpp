#pragma once
// The one way a group of processes is ended: SIGTERM, a grace in which it may leave by itself, then SIGKILL to
// what is left. Async-signal-safe, so that a signal handler can end the children too.
#include <signal.h>

namespace dyx::platform {

// Milliseconds of the monotonic clock.
long long monotonic_ms();
void nap_ms(long ms);

// Looks at `done` in short naps until it holds or `deadline` (of monotonic_ms) passes; whether it held.
template <class Done>
bool wait_until(Done done, long long deadline) {
  while (!done()) {
    if (monotonic_ms() >= deadline) return false;
    nap_ms(5);
  }
  return true;
}

// `signal(SIGTERM)`, then up to `grace_ms` for `done` to hold, and `signal(SIGKILL)` when it still does not.
// Whether it ended within the grace.
template <class Signal, class Done>
bool end_with_grace(Signal signal, Done done, int grace_ms) {
  signal(SIGTERM);
  if (wait_until(done, monotonic_ms() + grace_ms)) return true;
  signal(SIGKILL);
  return false;
}

}  // namespace dyx::platform
