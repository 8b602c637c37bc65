#pragma once
// What differs between the systems the program runs on, each with a portable fallback.

namespace dyx::platform {

// The posix_spawn flag that starts a child in a session of its own, without a controlling terminal, so that it
// can neither draw on nor read from the interface's terminal. Where the system lacks it, the child gets a
// process group of its own instead, which can still be signalled as a whole.
short new_session_spawn_flag();

}  // namespace dyx::platform
