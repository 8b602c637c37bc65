#include "platform/thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdio>
#include <future>

namespace dyx::platform {
namespace {

TEST(SpawnDetached, RunsTheBody) {
  std::promise<std::thread::id> ran;
  spawn_detached([&ran] { ran.set_value(std::this_thread::get_id()); });
  EXPECT_TRUE(ran.get_future().get() != std::this_thread::get_id());
}

// Destroyed only once a handler has dealt with it; an exception that escaped would end the program first.
struct Thrown {
  std::promise<void>* handled;
  ~Thrown() { handled->set_value(); }
};

TEST(SpawnDetached, AnEscapingExceptionEndsOnlyTheWorker) {
  std::promise<void> handled;
  spawn_detached([&handled] { throw Thrown{&handled}; });
  handled.get_future().get();
}

void announce_hook() { std::fputs("hook ran\n", stderr); }

TEST(SpawnDetachedDeathTest, RefusedThreadEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        set_fatal_hook(announce_hook);
        // No thread can get a stack this large.
        pthread_attr_t attr;
        ::pthread_attr_init(&attr);
        ::pthread_attr_setstacksize(&attr, size_t{1} << 46);
        ::pthread_setattr_default_np(&attr);
        spawn_detached([] {});
      },
      ::testing::ExitedWithCode(1), "hook ran\nfailed to spawn thread\n");
}

}  // namespace
}  // namespace dyx::platform
