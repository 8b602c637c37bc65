#pragma once
// Unbounded queue with many senders and one receiver. Sending never blocks; receiving never waits.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/wake_pipe.hpp"

namespace dyx::platform {

namespace channel_detail {
template <class T>
struct Shared {
  std::mutex mutex;
  std::deque<T> queue;
  bool receiver_alive = true;
  // Told when a value lands in an empty queue: the receiver drains it all, so one wake-up per batch is enough.
  std::shared_ptr<const WakePipe> wake;
};
}  // namespace channel_detail

template <class T>
class Sender {
 public:
  explicit Sender(std::shared_ptr<channel_detail::Shared<T>> shared) : shared_(std::move(shared)) {}

  // False when the receiver is gone; the value is then dropped.
  bool send(T value) const {
    bool first = false;
    {
      std::lock_guard lock(shared_->mutex);
      if (!shared_->receiver_alive) return false;
      first = shared_->queue.empty();
      shared_->queue.push_back(std::move(value));
    }
    if (first && shared_->wake) shared_->wake->notify();
    return true;
  }

 private:
  std::shared_ptr<channel_detail::Shared<T>> shared_;
};

template <class T>
class Receiver {
 public:
  explicit Receiver(std::shared_ptr<channel_detail::Shared<T>> shared) : shared_(std::move(shared)) {}
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&&) noexcept = default;
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->receiver_alive = false;
    shared_->queue.clear();
  }

  std::optional<T> try_recv() {
    std::lock_guard lock(shared_->mutex);
    if (shared_->queue.empty()) return std::nullopt;
    T value = std::move(shared_->queue.front());
    shared_->queue.pop_front();
    return value;
  }

  // Everything queued right now, in arrival order.
  std::deque<T> drain() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->queue, {});
  }

 private:
  std::shared_ptr<channel_detail::Shared<T>> shared_;
};

// With `wake`, every send into an empty queue notifies it.
template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel(std::shared_ptr<const WakePipe> wake = nullptr) {
  auto shared = std::make_shared<channel_detail::Shared<T>>();
  shared->wake = std::move(wake);
  return {Sender<T>(shared), Receiver<T>(shared)};
}

}  // namespace dyx::platform
