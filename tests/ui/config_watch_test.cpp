/*
 * Feeds ConfigWatch a series of file stamps against the stamp last read and records when it says a
 * read is due. A change is due only once the same new stamp has been seen twice in a row. A stamp
 * matching the one last read is never due. After reading() takes a stamp, that stamp is not due
 * again.
 */
#include "ui/config_watch.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace dyx::ui {
namespace {

using Stamp = ConfigWatch::Stamp;

const Stamp kA = platform::FileStamp{1, 10, 100};
const Stamp kB = platform::FileStamp{2, 10, 100};  // renamed over: only the inode differs
const Stamp kC = platform::FileStamp{2, 11, 200};
const Stamp kMissing = std::nullopt;

TEST(ConfigWatch, ReadsAChangeOnceItSettled) {
  struct Case {
    const char* name;
    Stamp known;
    std::vector<Stamp> looks;
    std::vector<bool> due;
  };
  const std::vector<Case> cases = {
      {"unchanged", kA, {kA, kA, kA}, {false, false, false}},
      {"changed, read once", kA, {kB, kB, kB}, {false, true, false}},
      {"still being written", kA, {kB, kC, kC}, {false, false, true}},
      {"changed back before it settled", kA, {kB, kA, kA}, {false, false, false}},
      {"changed again while read", kA, {kB, kB, kC, kC}, {false, true, false, true}},
      {"appeared", kMissing, {kMissing, kA, kA}, {false, false, true}},
      {"went away", kA, {kMissing, kMissing}, {false, true}},
  };
  for (const Case& c : cases) {
    ConfigWatch watch;
    std::vector<bool> due;
    for (const Stamp& look : c.looks) {
      due.push_back(watch.due(look, c.known));
      // Marking the stamp as read is what keeps the next identical look from being due again.
      if (due.back()) watch.reading(look);
    }
    EXPECT_EQ(due, c.due) << c.name;
  }
}

}  // namespace
}  // namespace dyx::ui
