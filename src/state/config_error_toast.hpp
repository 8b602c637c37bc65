#pragma once
// How long the toast that reports a configuration error stays: at start-up and after a failed reload alike.
#include <cstdint>

namespace dyx::state {

inline constexpr uint64_t kConfigErrorToastSeconds = 10;

}  // namespace dyx::state
