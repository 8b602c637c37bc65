#pragma once
// Choices of option commands, kept for a while so that forms showing the same field do not re-run the command.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "state/load_msg.hpp"

namespace dyx::services {

class OptionsCache {
 public:
  using Clock = std::chrono::steady_clock;

  // The choices stored under `key` at most `ttl` before `now` (copies share their texts); an older entry counts
  // as missing.
  std::optional<state::LoadChoices> fresh(const std::string& key, std::chrono::seconds ttl, Clock::time_point now);
  // Replaces whatever was stored under `key`.
  void store(const std::string& key, const state::LoadChoices& choices, Clock::time_point now);

 private:
  struct Entry {
    Clock::time_point stored_at;
    state::LoadChoices choices;
  };

  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
  // Set when a worker failed while holding the lock; from then on loads bypass the cache.
  bool unusable_ = false;
};

// The process-wide cache. Never destroyed: detached workers may still use it while the program ends.
OptionsCache& options_cache();

}  // namespace dyx::services
