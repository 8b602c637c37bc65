/*
 * Keeps each key's choices with the time they were stored, behind one mutex. A copy is returned
 * only while its age stays within the lifetime, and an exception in either method turns the cache
 * off for every later call.
 */
#include "services/options_cache.hpp"

#include <exception>

namespace dyx::services {
namespace {

// A lifetime longer than the clock can count never runs out.
bool within(OptionsCache::Clock::duration elapsed, std::chrono::seconds ttl) {
  using Duration = OptionsCache::Clock::duration;
  // Converting such a lifetime to clock ticks below would overflow.
  if (ttl >= std::chrono::duration_cast<std::chrono::seconds>(Duration::max())) return true;
  return elapsed <= std::chrono::duration_cast<Duration>(ttl);
}

}  // namespace

std::optional<state::LoadChoices> OptionsCache::fresh(const std::string& key, std::chrono::seconds ttl, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (unusable_) return std::nullopt;
  try {
    const auto found = entries_.find(key);
    // An age equal to the lifetime still counts: stored at t with 60s, asked at t+60s hits, at
    // t+61s misses.
    if (found == entries_.end() || !within(now - found->second.stored_at, ttl)) return std::nullopt;
    return found->second.choices;
  } catch (const std::exception&) {
    unusable_ = true;
    return std::nullopt;
  }
}

void OptionsCache::store(const std::string& key, const state::LoadChoices& choices, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (unusable_) return;
  try {
    entries_.insert_or_assign(key, Entry{now, choices});
  } catch (const std::exception&) {
    unusable_ = true;
  }
}

OptionsCache& options_cache() {
  // The static is initialised once, even when threads race.
  static auto& cache = *new OptionsCache;
  return cache;
}

}  // namespace dyx::services
