#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace dyx::state {

struct ProgressEvent {
  std::optional<double> percent;
  std::optional<std::string> message;
  std::optional<std::string> error;
  std::optional<Json> data;
  bool done = false;
  // Which streamed command sent it: the effect runner numbers them as they start.
  uint64_t stream = 0;
};

}  // namespace dyx::state
