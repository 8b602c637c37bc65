/*
 * Sub-commands that show each way output can reach a reader: a data answer, a document with no
 * data, an answer after plain log lines, progress lines ending in an answer, a message on stderr
 * with status 2, and text that is not JSON. Each writes its output and returns the exit status.
 * Only fail, and build when its flags are malformed, return nonzero.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "commands.hpp"

namespace dyx::example_app {
namespace {

// build picks a stage by step, wrapping around: step 6 gives (6-1)%5 = 0, which is "prepare".
constexpr const char* kStages[] = {"prepare", "compile", "test", "package", "publish"};

}  // namespace

int info(const Args&) {
  print_answer(ok_answer({{"name", "example-app"},
                          {"version", "1.4.2"},
                          {"description", "Demo application fronted by dyx-tui"},
                          {"features", {"answers", "progress", "trees", "panels"}}}));
  return 0;
}

// An answer without data: callers get the whole document back.
int status(const Args&) {
  print_answer({{"ok", true},
                {"state", "healthy"},
                {"checks", {{"database", "up"}, {"cache", "up"}, {"queue", "degraded"}}}});
  return 0;
}

// Log chatter first, the answer last: only a line reader that skips non-JSON finds it.
int logs(const Args&) {
  const char* lines[] = {"2024-05-01 12:00:01 INFO  replaying journal",
                         "2024-05-01 12:00:02 WARN  segment 7 is stale, skipping",
                         "2024-05-01 12:00:03 INFO  journal replayed"};
  for (const char* line : lines) {
    // Each chatter line is flushed as it is printed, so it reaches the pipe ahead of the answer
    // line.
    std::puts(line);
    std::fflush(stdout);
  }
  print_line(ok_answer({{"replayed", 2}, {"skipped", 1}, {"message", "journal replayed"}}));
  return 0;
}

int build(const Args& args) {
  auto steps = uint_option(args, "--steps", 5);
  auto delay_ms = uint_option(args, "--delay-ms", 200);
  if (!steps || !delay_ms) return usage_error("build [--steps N] [--delay-ms M]");
  // With --steps 3 the percents are 33, 66 and 100. With --steps 0 the loop never runs, so no
  // division by zero happens and only the answer is printed.
  for (uint64_t step = 1; step <= *steps; ++step) {
    // The pause comes before each line, so even the first progress line arrives after one delay.
    std::this_thread::sleep_for(std::chrono::milliseconds(*delay_ms));
    print_line({{"type", "progress"},
                {"data",
                 {{"stage", kStages[(step - 1) % std::size(kStages)]},
                  {"message", "step " + std::to_string(step) + " of " + std::to_string(*steps)},
                  {"percent", step * 100 / *steps}}}});
  }
  print_line(ok_answer({{"artifact", "dist/example-app-1.4.2.tar.gz"}, {"steps", *steps}}));
  return 0;
}

int fail(const Args&) {
  // Nothing goes to stdout. The status 2 matches the one used for usage errors.
  std::fputs("example-app: deployment target is unreachable\n", stderr);
  return 2;
}

int garbage(const Args&) {
  // No explicit flush is needed here, because the stream is flushed when the process exits
  // normally.
  std::puts("this answer is not JSON {");
  return 0;
}

}  // namespace dyx::example_app
