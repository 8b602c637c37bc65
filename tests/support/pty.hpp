/*
 * Opens a master and slave pair with the given window size. ok() reports whether openpty
 * succeeded, and the descriptors are closed only in that case.
 */
#pragma once
// A pseudo-terminal pair for one test, closed afterwards.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace dyx::testing {

class Pty {
 public:
  explicit Pty(uint16_t columns = 80, uint16_t rows = 24) {
    // winsize lists rows before columns.
    winsize size{rows, columns, 0, 0};
    ok_ = ::openpty(&master_, &slave_, nullptr, nullptr, &size) == 0;
  }
  ~Pty() {
    if (ok_) {
      ::close(master_);
      ::close(slave_);
    }
  }
  // Copies are deleted because two copies would each close the same descriptors.
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool ok() const { return ok_; }
  int master() const { return master_; }
  int slave() const { return slave_; }

  // What the far end has written so far.
  std::string read_master() const {
    std::string out;
    pollfd ready{master_, POLLIN, 0};
    char buffer[4096];
    // Reads until 100 ms pass with nothing new, or until read returns 0 or fails. Output that
    // arrives later is left for the next call.
    while (::poll(&ready, 1, 100) > 0 && (ready.revents & POLLIN)) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, size_t(n));
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  bool ok_ = false;
};

}  // namespace dyx::testing
