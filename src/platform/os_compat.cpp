#include "platform/os_compat.hpp"

#include <spawn.h>

namespace dyx::platform {

short new_session_spawn_flag() {
#ifdef POSIX_SPAWN_SETSID
  return POSIX_SPAWN_SETSID;
#else
  // The process group defaults to 0: a new one whose id is the child's pid.
  return POSIX_SPAWN_SETPGROUP;
#endif
}

}  // namespace dyx::platform
