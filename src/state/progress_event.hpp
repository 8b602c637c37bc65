#pragma once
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
};

}  // namespace dyx::state
