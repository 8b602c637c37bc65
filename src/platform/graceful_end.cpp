/*
 * Reads the monotonic clock and sleeps, both in milliseconds, for wait_until and end_with_grace.
 */
#include "platform/graceful_end.hpp"

#include <time.h>

namespace dyx::platform {

long long monotonic_ms() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void nap_ms(long ms) {
  // 1500 ms becomes {1 s, 500000000 ns}.
  timespec pause{ms / 1000, (ms % 1000) * 1'000'000};
  ::nanosleep(&pause, nullptr);
}

}  // namespace dyx::platform
