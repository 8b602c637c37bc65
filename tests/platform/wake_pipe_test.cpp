/*
 * Checks that a WakePipe's descriptor becomes readable when a channel built on it receives values,
 * and stops being readable after clear(). The tests follow the reader's loop: poll the descriptor,
 * clear it, then drain the receiver. Clearing before draining means a send that races the drain
 * still leaves the descriptor readable for the next poll.
 */
#include "platform/wake_pipe.hpp"

#include <gtest/gtest.h>
#include <poll.h>

#include <deque>
#include <thread>
#include <vector>

#include "platform/channel.hpp"

namespace dyx::platform {
namespace {

// Polls once with the given timeout, so zero is an immediate check. True means exactly one
// descriptor reported an event.
bool readable(int fd, int timeout_ms = 0) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, timeout_ms) == 1;
}

TEST(WakePipe, ASendWakesTheReaderOncePerBatchAndAFullPipeNeverBlocks) {
  auto wake = WakePipe::open();
  ASSERT_TRUE(wake.ok());
  auto [tx, rx] = make_channel<int>(*wake);
  const int fd = (*wake)->fd();
  EXPECT_FALSE(readable(fd));
  tx.send(1);
  tx.send(2);
  EXPECT_TRUE(readable(fd));
  (*wake)->clear();
  EXPECT_FALSE(readable(fd));
  tx.send(3);  // the queue already holds values: the drain to come takes it
  EXPECT_EQ(rx.drain(), (std::deque<int>{1, 2, 3}));
  EXPECT_FALSE(readable(fd));
  tx.send(4);
  EXPECT_TRUE(readable(fd));

  // Two hundred thousand notifications with no clear in between. The loop returning shows that
  // notify does not block once the pipe is full, and a single clear still leaves the descriptor
  // unreadable.
  for (int i = 0; i < 200'000; ++i) (*wake)->notify();
  (*wake)->clear();
  EXPECT_FALSE(readable(fd));
}

// Clear, then drain: however the senders interleave, every value is seen without waiting for a time-out.
TEST(WakePipe, NoAnswerFromManyThreadsIsLeftWithoutAWakeUp) {
  auto wake = WakePipe::open();
  ASSERT_TRUE(wake.ok());
  auto [tx, rx] = make_channel<int>(*wake);
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([sender = tx] {
      for (int i = 0; i < kEach; ++i) sender.send(i);
    });
  }
  size_t seen = 0;
  while (seen < size_t(kThreads) * kEach) {
    // Ten seconds bounds a lost wake-up, and the message reports how many values had arrived
    // before it.
    ASSERT_TRUE(readable((*wake)->fd(), 10'000)) << seen << " seen";
    (*wake)->clear();
    seen += rx.drain().size();
  }
  for (auto& sender : senders) sender.join();
}

}  // namespace
}  // namespace dyx::platform
