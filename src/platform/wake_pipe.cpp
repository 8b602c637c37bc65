/*
 * Owns a pipe opened non-blocking: notify writes one byte to the write end, clear reads the read
 * end until a read returns nothing more, and the destructor closes each end that was opened.
 */
#include "platform/wake_pipe.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/os_compat.hpp"

namespace dyx::platform {

Result<std::shared_ptr<WakePipe>, int> WakePipe::open() {
  // Built with new because the constructor is private, where make_shared could not reach it.
  std::shared_ptr<WakePipe> pipe(new WakePipe());
  if (auto opened = open_pipe(pipe->fds_, PipeMode::NonBlocking); !opened) return fail(opened.error());
  return pipe;
}

WakePipe::~WakePipe() {
  for (const int fd : fds_) {
    if (fd >= 0) ::close(fd);
  }
}

void WakePipe::notify() const {
  const char byte = 1;
  // A full pipe (EAGAIN) already holds a wake-up.
  while (::write(fds_[1], &byte, 1) < 0 && errno == EINTR) {
  }
}

void WakePipe::clear() const {
  std::array<char, 256> sink{};
  while (::read(fds_[0], sink.data(), sink.size()) > 0) {
  }
}

}  // namespace dyx::platform
