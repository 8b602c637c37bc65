#pragma once
// How a toast reads: its label and colour in the status line.
#include <cstdint>

namespace dyx::state {

enum class ToastLevel : uint8_t { Info, Success, Error };

}  // namespace dyx::state
