#pragma once
// Memory freed after big work (a large answer replaced, a screen shrunk) tends to stay with the process: the
// allocator keeps it for reuse. Such frees are counted here, from any thread, and the main loop gives the free
// memory back to the system once enough has been counted.
#include <cstddef>

namespace dyx::platform {

void note_released(size_t bytes);
// Called once per turn on the main thread; cheap when nothing big was freed.
void release_memory_if_due();

}  // namespace dyx::platform
