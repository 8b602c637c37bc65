/*
 * Writes a whole buffer to a descriptor, resuming after partial writes.
 */
#include "platform/fd_io.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dyx::platform {

Status<> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(size_t(written));
      continue;
    }
    if (errno == EINTR) continue;
    // A non-blocking descriptor that is full waits, with no timeout, until poll returns, then the
    // write is tried again.
    if (errno == EAGAIN) {
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, -1);
      continue;
    }
    return fail(std::string(std::strerror(errno)));
  }
  return Ok{};
}

}  // namespace dyx::platform
