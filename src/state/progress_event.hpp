#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace dyx::state {

struct ProgressEvent {
  std::optional<double> percent;
  std::optional<std::string> message;
  std::optional<std::string> error;
  // The answer as the output view shows it (pretty JSON), written on the worker.
  std::optional<std::string> answer;
  bool done = false;
  // Which streamed command sent it: the effect runner numbers them as they start.
  uint64_t stream = 0;
};

}  // namespace dyx::state
