#include "platform/graceful_end.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dyx::platform {
namespace {

// SIGKILL follows only when the group has not gone within the grace; `done` is asked until it holds.
TEST(GracefulEnd, KillsOnlyWhatOutlivesTheGrace) {
  struct Case {
    int done_after_looks;  // how many looks at `done` answer no first; -1 for never
    int grace_ms;  // long where the group goes, so that a slow machine never sees the grace run out
    std::vector<int> sent;
    bool in_grace;
  };
  for (const Case& c : {Case{0, 60'000, {SIGTERM}, true}, Case{3, 60'000, {SIGTERM}, true},
                        Case{-1, 20, {SIGTERM, SIGKILL}, false}}) {
    std::vector<int> sent;
    int looks = 0;
    const auto done = [&] { return c.done_after_looks >= 0 && looks++ >= c.done_after_looks; };
    EXPECT_EQ(end_with_grace([&](int sig) { sent.push_back(sig); }, done, c.grace_ms), c.in_grace) << c.done_after_looks;
    EXPECT_EQ(sent, c.sent) << c.done_after_looks;
  }
}

}  // namespace
}  // namespace dyx::platform
