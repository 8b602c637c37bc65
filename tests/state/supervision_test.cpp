#include "state/supervision.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dyx::state {
namespace {

using Lines = std::vector<std::string>;
using Phase = Supervision::Phase;

Lines lines_of(const Supervision& supervision, size_t command) {
  return supervision.logs()[command].lines->lines();
}

// The user's stop and restart say so in the log at once, before any thread acts on them; an ended command has
// nothing to stop, and neither has a command that does not exist.
TEST(Supervision, StopAndRestartSaySoAtOnce) {
  Supervision supervision({"a", "b"}, {});
  EXPECT_TRUE(supervision.running());
  EXPECT_TRUE(supervision.stop(0));
  EXPECT_EQ(lines_of(supervision, 0), (Lines{"[stopped]"}));
  EXPECT_FALSE(supervision.stop(0)) << "stopped already";
  EXPECT_FALSE(supervision.stop(2));
  EXPECT_FALSE(supervision.restart(2));
  EXPECT_TRUE(supervision.running()) << "b waits";

  ASSERT_TRUE(supervision.claim(1, Phase::Supervised));
  EXPECT_TRUE(supervision.finish(1, 0));
  EXPECT_FALSE(supervision.running());
  EXPECT_FALSE(supervision.stop(1)) << "ended";

  EXPECT_EQ(supervision.restart(1), 1u);
  EXPECT_EQ(lines_of(supervision, 1), (Lines{"[restarted]"}));
  EXPECT_TRUE(supervision.running());
  EXPECT_TRUE(supervision.stop(1)) << "a restarted command runs again";
  EXPECT_EQ(lines_of(supervision, 1), (Lines{"[restarted]", "[stopped]"}));
  EXPECT_FALSE(supervision.running());
}

// A run that the user took cannot claim, finish, pause or keep a child: each tells its thread to give up.
TEST(Supervision, ATakenRunGivesUp) {
  Supervision supervision({"a", "b"}, {});
  EXPECT_TRUE(supervision.begin());
  EXPECT_FALSE(supervision.begin()) << "once";

  ASSERT_TRUE(supervision.claim(0, Phase::Supervised));
  EXPECT_FALSE(supervision.claim(0, Phase::Supervised)) << "claimed already";
  EXPECT_TRUE(supervision.hold_child(0, 100, 0));
  EXPECT_EQ(supervision.child(0), 100);
  const uint64_t run = *supervision.restart(0);
  EXPECT_FALSE(supervision.hold_child(0, 101, 0)) << "a child of the old run must end";
  EXPECT_EQ(supervision.child(0), 101) << "so that a stop finds it";
  EXPECT_FALSE(supervision.pause(0, 0, 60'000)) << "at once";
  EXPECT_FALSE(supervision.finish(0, 0));
  EXPECT_TRUE(supervision.running()) << "the new run goes on";
  EXPECT_TRUE(supervision.hold_child(0, 102, run));
  supervision.release_child(0, 101);
  EXPECT_EQ(supervision.child(0), 102) << "an older child's end leaves the newer one";
  supervision.release_child(0, 102);
  EXPECT_EQ(supervision.child(0), 0);

  EXPECT_TRUE(supervision.stop(1));
  EXPECT_FALSE(supervision.claim(1, Phase::Supervised)) << "stopped before its turn";
}

}  // namespace
}  // namespace dyx::state
