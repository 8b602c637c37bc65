#pragma once
// Calls that exist only on some systems, each with a portable fallback.

namespace dyx::platform {

// Hands free heap memory back to the system where the allocator allows it (glibc); elsewhere nothing.
void release_free_memory();

}  // namespace dyx::platform
