#pragma once
// How long loaded option lists stay fresh: the option worker's cache and the form's own re-fetch use it alike.
#include <chrono>
#include <optional>

namespace dyx::state {

inline constexpr std::chrono::seconds kDefaultOptionsTtl{30};

// When option lists loaded at `loaded_at` go stale; never without a lifetime, or with one beyond the clock.
inline std::optional<std::chrono::steady_clock::time_point> options_fresh_until(
    std::chrono::steady_clock::time_point loaded_at, std::optional<std::chrono::seconds> ttl) {
  using Clock = std::chrono::steady_clock;
  if (!ttl) return std::nullopt;
  // A time before the clock's epoch leaves more room than the clock can hold.
  const Clock::duration since = loaded_at.time_since_epoch();
  const Clock::duration room = since.count() < 0 ? Clock::duration::max() : Clock::duration::max() - since;
  if (*ttl >= std::chrono::duration_cast<std::chrono::seconds>(room)) return std::nullopt;
  return loaded_at + std::chrono::duration_cast<Clock::duration>(*ttl);
}

}  // namespace dyx::state
