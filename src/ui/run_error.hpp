#pragma once
#include <string>
#include <vector>

namespace dyx::ui {

// What ends a run early: a message and the chain of underlying causes.
struct RunError {
  std::string message;
  std::vector<std::string> causes;
};

}  // namespace dyx::ui
