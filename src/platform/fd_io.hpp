#pragma once
#include <string_view>

#include "platform/result.hpp"

namespace dyx::platform {

// Writes everything, retrying interrupted and partial writes; the error is the system's text.
Status<> write_all(int fd, std::string_view bytes);

}  // namespace dyx::platform
