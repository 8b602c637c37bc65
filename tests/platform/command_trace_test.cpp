/*
 * Runs child commands under nested CommandTraceScope values and checks what the shared CommandLog
 * holds: one record per child while a trace is in scope, with the shown text rather than the
 * expanded words, its origin, status, output byte count and error tail. A detached worker started
 * inside the scope records under the same trace. A run after the scope ends adds nothing.
 */
#include "platform/command_trace.hpp"

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "platform/process.hpp"
#include "platform/thread.hpp"

namespace dyx::platform {
namespace {

// Passes "hunter2" to the script as $1, so a record that kept the expanded words would contain it;
// the loop at the end checks that none does.
Command sh(std::string script, std::string shown = "") {
  return Command{{"sh", "-c", std::move(script), "sh", "hunter2"}, {}, std::move(shown)};
}

// The runner records every child under its thread's trace, as shown (the expanded words may hold a secret), and a
// worker thread takes the trace of the thread that started it.
TEST(CommandTrace, ChildrenAreRecordedAsShownUnderTheTraceOfTheirThread) {
  auto log = std::make_shared<CommandLog>();
  {
    const CommandTraceScope scope(CommandTrace{log, "entry \"Deploy\""});
    ASSERT_TRUE(run_captured(sh("printf out; echo oops >&2; exit 3", "deploy --pw ••••••")));
    ASSERT_FALSE(run_captured(Command{{"/nonexistent/program"}, {}, "missing"}));
    std::promise<void> done;
    ASSERT_TRUE(spawn_detached([&done] {
      (void)run_lines_reporting(sh("echo line"), LongLines::Cut, [](auto) { return LineFlow::Continue; });
      done.set_value();
    }));
    done.get_future().wait();
    {
      const CommandTraceScope hook(traced_as("panic hook"));
      ASSERT_TRUE(run_captured(Command{{"true"}, {}, "true"}));
    }
  }
  // This run is outside every scope, so the log must still hold four rows.
  ASSERT_TRUE(run_captured(Command{{"true"}, {}, "not recorded"}));

  // Newest first: rows[0] is the panic-hook run, rows[1] the worker, rows[2] the missing program
  // and rows[3] the first script.
  const CommandRecords rows = log->newest_first();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->origin, "panic hook");
  EXPECT_EQ(rows[1]->command, "sh …") << "without a line as configured, only the program";
  EXPECT_EQ(rows[1]->origin, "entry \"Deploy\"");
  // The worker's script printed "line\n", which is five bytes.
  EXPECT_EQ(rows[1]->out_bytes, 5u);
  EXPECT_EQ(rows[2]->command, "missing");
  EXPECT_EQ(record_status(*rows[2]), "No such file or directory");
  EXPECT_EQ(rows[3]->command, "deploy --pw ••••••");
  EXPECT_EQ(record_status(*rows[3]), "exit status 3");
  // printf wrote "out" with no newline, which is three bytes.
  EXPECT_EQ(rows[3]->out_bytes, 3u);
  EXPECT_EQ(rows[3]->err_tail, "oops\n");
  for (const auto& row : rows) EXPECT_EQ(row->command.find("hunter2"), std::string::npos) << row->command;
}

}  // namespace
}  // namespace dyx::platform
