/*
 * Tests CommandLog, which records commands by the id that started returns. It keeps a bounded
 * number of records and a bounded total of stderr tail bytes, and newest_first hands out
 * snapshots. record_status turns a record into text such as running, an exit status, a signal, or
 * a failure message.
 */
#include "platform/command_log.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

namespace dyx::platform {
namespace {

// A finish with the given exit code, no failure, and err_tail as the kept stderr tail.
CommandFinish exited(int code, std::string err_tail = "") {
  ChildEnd end;
  end.exit = code;
  return CommandFinish{end, std::nullopt, 10, std::move(err_tail)};
}

TEST(CommandLog, KeepsTheLatestThousandCommandsNewestFirst) {
  CommandLog log;
  const uint64_t pushed_out = log.started("app first", "entry");
  // 1004 finished commands after the first one push out the first and commands 1 to 4, leaving
  // commands 5 to 1004.
  for (int i = 1; i <= 1004; ++i) log.finished(log.started("app cmd " + std::to_string(i), "entry"), exited(0));
  // Ended after newer commands pushed it out: nothing to update, nothing comes back.
  log.finished(pushed_out, exited(1));
  const CommandRecords rows = log.newest_first();
  ASSERT_EQ(rows.size(), CommandLog::kMaxRecords);
  EXPECT_EQ(rows.front()->command, "app cmd 1004");
  EXPECT_EQ(rows.back()->command, "app cmd 5");
  EXPECT_EQ(record_status(*rows.back()), "exit status 0");
}

TEST(CommandLog, TailsStayWithinTheirBoundTheOldestGivenUpFirst) {
  CommandLog log;
  const std::string tail(kStderrTailBytes, 'e');
  // Enough full-size tails to exceed kMaxTailBytes by 44 tails, so the oldest ones must be given
  // up.
  const size_t commands = CommandLog::kMaxTailBytes / tail.size() + 44;
  for (size_t i = 0; i < commands; ++i) log.finished(log.started("app noisy", "pane B"), exited(2, tail));
  const CommandRecords rows = log.newest_first();
  ASSERT_EQ(rows.size(), commands) << "every row stays; only tails go";
  size_t kept = 0;
  for (const auto& row : rows) kept += row->err_tail.size();
  EXPECT_LE(kept, CommandLog::kMaxTailBytes);
  // The kept bytes stay within one tail of the bound, so tails are dropped whole and only as many
  // as needed.
  EXPECT_GT(kept, CommandLog::kMaxTailBytes - tail.size());
  EXPECT_EQ(rows.front()->err_tail, tail);
  EXPECT_FALSE(rows.front()->tail_dropped);
  EXPECT_TRUE(rows.back()->tail_dropped);
  EXPECT_TRUE(rows.back()->err_tail.empty());
}

TEST(CommandLog, ASnapshotStaysAsItWasTaken) {
  CommandLog log;
  const uint64_t id = log.started("app deploy", "submit");
  const uint64_t changes = log.changes();
  const CommandRecords before = log.newest_first();
  log.finished(id, exited(2, "unreachable\n"));
  // A snapshot taken before finished still reports running, while a later snapshot sees the exit,
  // the tail and the origin.
  EXPECT_TRUE(before.front()->running());
  EXPECT_EQ(record_status(*before.front()), "running");
  const CommandRecords after = log.newest_first();
  EXPECT_EQ(record_status(*after.front()), "exit status 2");
  EXPECT_EQ(after.front()->err_tail, "unreachable\n");
  EXPECT_EQ(after.front()->origin, "submit");
  // changes() grows on finished, so a caller can tell that its snapshot is stale.
  EXPECT_GT(log.changes(), changes);
}

TEST(CommandLog, StatusSaysHowTheCommandEnded) {
  ChildEnd killed;
  killed.signal = SIGKILL;
  CommandRecord record;
  // With no end and no failure, a record counts as running.
  EXPECT_EQ(record_status(record), "running");
  record.end = killed;
  EXPECT_EQ(record_status(record), "killed by SIGKILL");
  // A failure message takes the place of the signal in the status text.
  record.failure = "Answer larger than 256 MiB";
  EXPECT_EQ(record_status(record), "Answer larger than 256 MiB");
}

}  // namespace
}  // namespace dyx::platform
