/*
 * Applies backend calls to an in-memory Buffer. draw copies each updated cell in place, clear
 * resets the buffer, and the cursor calls set a flag; every call reports success.
 */
#include "tui/memory_backend.hpp"

namespace dyx::tui {

Status<> MemoryBackend::draw(std::span<const CellUpdate> updates) {
  for (const CellUpdate& u : updates) buffer_.at(u.x, u.y) = *u.cell;
  return Ok{};
}

Status<> MemoryBackend::hide_cursor() {
  cursor_hidden_ = true;
  return Ok{};
}

Status<> MemoryBackend::show_cursor() {
  cursor_hidden_ = false;
  return Ok{};
}

Status<> MemoryBackend::clear() {
  buffer_.reset();
  return Ok{};
}

}  // namespace dyx::tui
