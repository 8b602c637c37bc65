#include "platform/thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>

namespace dyx::platform {
namespace {

TEST(SpawnDetached, RunsTheBody) {
  std::promise<std::thread::id> ran;
  EXPECT_TRUE(spawn_detached([&ran] { ran.set_value(std::this_thread::get_id()); }));
  EXPECT_TRUE(ran.get_future().get() != std::this_thread::get_id());
}

// Destroyed only once a handler has dealt with it; an exception that escaped would end the program first.
struct Thrown {
  std::promise<void>* handled;
  ~Thrown() { handled->set_value(); }
};

TEST(SpawnDetached, AnEscapingExceptionEndsOnlyTheWorker) {
  std::promise<void> handled;
  EXPECT_TRUE(spawn_detached([&handled] { throw Thrown{&handled}; }));
  handled.get_future().get();
}

// Jobs that all block: no more than the bound run at once, and those beyond it run once the first ones end.
TEST(SpawnDetached, RunsAtMostTheBoundAtOnceAndQueuesTheRest) {
  constexpr size_t kJobs = kMaxWorkers + 20;
  std::mutex mutex;
  std::condition_variable changed;
  size_t running = 0;
  size_t most = 0;
  size_t finished = 0;
  bool open = false;
  for (size_t i = 0; i < kJobs; ++i) {
    ASSERT_TRUE(spawn_detached([&] {
      std::unique_lock<std::mutex> hold(mutex);
      most = std::max(most, ++running);
      changed.notify_all();
      changed.wait(hold, [&] { return open; });
      --running;
      ++finished;
      changed.notify_all();
    }));
  }
  std::unique_lock<std::mutex> hold(mutex);
  ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(10), [&] { return running == kMaxWorkers; }));
  open = true;
  changed.notify_all();
  ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(10), [&] { return finished == kJobs; }));
  EXPECT_EQ(most, kMaxWorkers);
}

// In a child process of its own, where no worker runs yet that could take the job later.
TEST(SpawnDetachedDeathTest, ARefusedThreadIsReportedAndTheProgramGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // No thread can get a stack this large.
        pthread_attr_t attr;
        ::pthread_attr_init(&attr);
        ::pthread_attr_setstacksize(&attr, size_t{1} << 46);
        ::pthread_setattr_default_np(&attr);
        std::atomic<bool> ran{false};
        const bool taken = spawn_detached([&ran] { ran = true; });
        const bool started = start_thread([&ran] { ran = true; });
        std::_Exit(!taken && !started && !ran ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace dyx::platform
