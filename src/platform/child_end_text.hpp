#pragma once
// How a child ended and how long it ran, as texts for people: failure reports, the command log, the debug log.
#include <chrono>
#include <string>

#include "platform/process.hpp"

namespace dyx::platform {

// "exit status 2", "killed by SIGKILL", or "ended without a status" when it could not be waited for.
std::string ending_text(const ChildEnd& end);
// "350 ms", "4.2 s", "3 min 7 s".
std::string duration_text(std::chrono::milliseconds ran);

}  // namespace dyx::platform
