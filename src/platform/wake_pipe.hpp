#pragma once
// A descriptor that becomes readable when another thread asks a waiting loop to wake up: the loop polls it beside
// its other descriptors, so an answer from a worker is seen at once rather than at the end of the wait.
#include <memory>

#include "platform/result.hpp"

namespace dyx::platform {

class WakePipe {
 public:
  // Fails with the errno value when no pipe can be made.
  static Result<std::shared_ptr<WakePipe>, int> open();
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  // Any thread; never blocks: a full pipe already holds a wake-up.
  void notify() const;
  // Readable while a wake-up is waiting.
  int fd() const { return fds_[0]; }
  // Takes every waiting wake-up; call before looking at what the notifiers left, so that none is missed.
  void clear() const;

 private:
  WakePipe() = default;
  int fds_[2] = {-1, -1};
};

}  // namespace dyx::platform
