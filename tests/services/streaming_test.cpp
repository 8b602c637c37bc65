/*
 * Tests run_streaming_cmd, which runs a command line and turns its standard output into progress
 * events followed by a final event. That final event holds either the answer as pretty JSON or an
 * error. describe turns each event into a short text, so whole event sequences are compared at
 * once. print_lines builds commands through a fixture script that prints given lines and exits
 * with a given status. The cases cover progress parsing, pretty-printed documents across lines,
 * failure reports with a tail of standard error, size limits, background children, a real example
 * application, a channel worker, and a body that throws.
 */
#include "build_paths.hpp"
#include "services/streaming.hpp"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <sstream>
#include <thread>

#include "platform/json.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"
#include "support/timeless.hpp"

namespace dyx::services {
namespace {

using state::ProgressEvent;
using Events = std::vector<std::string>;

// One event as a short text, so whole sequences compare at once.
std::string describe(const ProgressEvent& event) {
  // Progress events show their optional percent and message. Error events have their elapsed time
  // replaced by <time> through timeless.
  std::ostringstream out;
  if (!event.done) {
    out << "progress";
    if (event.percent) out << " " << *event.percent << "%";
    if (event.message) out << " '" << *event.message << "'";
  } else if (event.error) {
    out << "error: " << testing::timeless(*event.error);
  } else {
    // The answer's pretty text, checked against the value it stands for, is written compact to be read at a glance.
    Result<Json> value = fail("(absent)");
    if (event.answer) value = parse_json(*event.answer);
    // Marks answers whose text differs from pretty_json of the value they parse to.
    if (value && pretty_json(*value) != *event.answer) out << "not pretty: ";
    out << "data: " << (value ? compact_json(*value) : value.error());
  }
  return out.str();
}

Events run(const std::string& cmdline) {
  Events events;
  // The callback runs on this thread, so every event is collected once the call returns.
  run_streaming_cmd(cmdline, [&](ProgressEvent event) { events.push_back(describe(event)); });
  return events;
}

// A command line printing each line in single quotes, then exiting with `status`.
std::string print_lines(int status, const std::vector<std::string>& lines) {
  // Each line is wrapped in single quotes, so lines must not contain a single quote themselves.
  std::string cmdline = "sh '" DYX_TEST_SOURCE_DIR "/tests/services/fixtures/print_lines.sh' " + std::to_string(status);
  for (const std::string& line : lines) cmdline += " '" + line + "'";
  return cmdline;
}

std::string progress(const std::string& data) { return R"({"type":"progress","data":)" + data + "}"; }

TEST(Streaming, ProgressLinesThenResult) {
  struct Case {
    std::string name;
    int status;
    std::vector<std::string> lines;
    Events events;
  };
  // A result is the first non-progress JSON line, and whatever follows it is ignored. An exit
  // status such as 3 or 2 does not matter once a result is read. Stage and message are joined with
  // " — ", and an empty or non-string stage leaves the message alone. When no result is read, the
  // final event carries null. Invalid UTF-8 stops reading, so the later {"a":1} is never seen.
  const Case cases[] = {
      {"three steps, a result, then ignored output",
       3,
       {progress(R"({"percent":10,"message":"one"})"), "log line", progress(R"({"percent":50.5})"),
        progress(R"({"percent":90,"stage":"last"})"), R"({"ok":true,"data":{"n":1}})", progress("{}"), "[1]"},
       {"progress 10% 'one'", "progress 50.5%", "progress 90% 'last'",
        R"(data: {"data":{"n":1},"ok":true})"}},
      {"message composition",
       0,
       {progress(R"({"stage":"build"})"), progress(R"({"stage":"build","message":"step 2"})"),
        progress(R"({"stage":"","message":"only message"})"), progress(R"({"stage":7,"message":"m"})"),
        progress("{}"), R"({"type":"progress"})", progress(R"("not an object")"), R"({"type":"progress","percent":5})"},
       {"progress 'build'", "progress 'build — step 2'", "progress 'only message'", "progress 'm'", "progress",
        "progress", "progress", "progress", "data: null"}},
      {"percent must be a number",
       0,
       {progress(R"({"percent":40})"), progress(R"({"percent":"40"})"), progress(R"({"percent":null})")},
       {"progress 40%", "progress", "progress", "data: null"}},
      {"any other document is the result", 0, {R"({"type":"done"})"}, {R"(data: {"type":"done"})"}},
      {"progress only at the top level", 0, {R"({"data":{"type":"progress"}})"}, {R"(data: {"data":{"type":"progress"}})"}},
      {"a progress type spelt with escapes", 0, {R"({"typ\u0065":"progr\u0065ss","data":{"percent":3}})"},
       {"progress 3%", "data: null"}},
      {"the last of duplicate types counts",
       0,
       {R"({"type":"done","type":"progress"})", R"({"type":"progress","type":"done","n":[2,1]})"},
       {"progress", R"(data: {"n":[2,1],"type":"done"})"}},
      {"an array is a result", 0, {"  [1, 2]  "}, {"data: [1,2]"}},
      {"a number is a result", 2, {"not json {", "42"}, {"data: 42"}},
      {"white space around a line", 0, {"\t\xC2\xA0{\"a\":1}\xE3\x80\x80 "}, {R"(data: {"a":1})"}},
      {"no JSON, success", 0, {"hello", "", "{broken"}, {"data: null"}},
      {"invalid UTF-8 ends reading", 0, {progress("{}"), "\xFF", R"({"a":1})"}, {"progress", "data: null"}},
      // Pretty-printed documents: a line that only begins one is joined with the lines after it.
      {"a pretty-printed answer", 0, {"{", "  \"rows\": [", "    \"a\",", "    \"b\"", "  ]", "}", "[2]"},
       {R"(data: {"rows":["a","b"]})"}},
      {"a pretty-printed progress line, then the answer", 0,
       {"{", "  \"type\": \"progress\",", "  \"data\": {\"percent\": 5}", "}", "[", "  1", "]"},
       {"progress 5%", "data: [1]"}},
      {"a beginning that does not go on is dropped; the line after it stands alone", 0,
       {"[", "log line", "{", progress("{}"), R"({"a":1})"}, {"progress", R"(data: {"a":1})"}},
      {"an answer never finished", 0, {"[1,", "2,"}, {"data: null"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(print_lines(c.status, c.lines)), c.events) << c.name;
}

TEST(Streaming, FinalErrors) {
  testing::ScopedEnv env;
  env.unset("DYX_H3_UNSET");
  // The variable expands to nothing when run, but the error text quotes the command line as
  // written, placeholder included.
  const std::string failing = print_lines(2, {"no json here"}) + " ${DYX_H3_UNSET}";
  // Escape sequences and carriage returns are dropped from standard error. Only the last 20 lines
  // are shown, so seq 1 25 leaves 6 through 25. An unterminated quote, an empty line, or a line
  // that expands to nothing cannot be parsed. A gigabyte of output exceeds the 256 MiB answer
  // limit.
  const std::pair<std::string, Events> cases[] = {
      {failing, {"error: Command failed: " + failing + "\nexit status 2 after <time>"}},
      {"sh -c 'kill -KILL $$'", {"error: Command failed: sh -c 'kill -KILL $$'\nkilled by SIGKILL after <time>"}},
      // Standard error is told below the fixed text, without what could steer a terminal.
      {R"(sh -c 'echo one >&2; printf "\033[31mtwo\033[0m\r\n" >&2; echo three >&2; exit 2')",
       {"error: Command failed: " R"(sh -c 'echo one >&2; printf "\033[31mtwo\033[0m\r\n" >&2; echo three >&2; exit 2')"
        "\none\ntwo\nthree\nexit status 2 after <time>"}},
      // Only its last lines.
      {"sh -c 'seq 1 25 >&2; exit 1'",
       {"error: Command failed: sh -c 'seq 1 25 >&2; exit 1'\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n"
        "19\n20\n21\n22\n23\n24\n25\nexit status 1 after <time>"}},
      {"echo 'open", {"error: Failed to parse command line"}},
      {"", {"error: Failed to parse command line"}},
      {"${DYX_H3_UNSET}", {"error: Failed to parse command line"}},
      {"dyx-h3-missing arg", {"error: No such file or directory"}},
      {"sh -c 'echo log line; head -c 1G /dev/zero'", {"error: Answer larger than 256 MiB"}},
      // Standard error far beyond a pipe's buffer never blocks the answer.
      {"sh -c 'head -c 3000000 /dev/zero >&2; echo [1]'", {"data: [1]"}},
  };
  for (const auto& [cmdline, events] : cases) EXPECT_EQ(run(cmdline), events) << cmdline;
}

// Something the command started in the background keeps standard error open long after the command has ended.
TEST(Streaming, ReportsWhileABackgroundChildHoldsStandardError) {
  // The command prints its background sleeper's pid to a file so the test can kill it afterwards.
  const testing::TempDir dir;
  const std::string pid_file = dir.str() + "/pid";
  const std::string cmdline = "sh -c 'sleep 600 >/dev/null & echo $! >" + pid_file + "; echo gone >&2; exit 3'";
  const Events events = run(cmdline);
  std::ifstream pid_text(pid_file);
  pid_t background = 0;
  // Kills the sleeper only if a positive pid was read, so it does not outlive the test.
  if (pid_text >> background && background > 0) ::kill(background, SIGKILL);
  EXPECT_EQ(events, Events{"error: Command failed: " + cmdline + "\ngone\nexit status 3 after <time>"});
}

// The status line never needs more than a screen's width of a message.
TEST(Streaming, LongProgressMessagesAreCut) {
  // Writes a message of 100000 "m" characters; it is expected back cut to 64 × 1024 = 65536
  // characters with a marker appended.
  const Events events =
      run(R"(sh -c 'printf "{\"type\":\"progress\",\"data\":{\"message\":\""; head -c 100000 /dev/zero | tr "\0" m; echo "\"}}"')");
  EXPECT_EQ(events, (Events{"progress '" + std::string(64 * 1024, 'm') + " [… line cut at 64 KiB]'", "data: null"}));
}

TEST(Streaming, RealApplication) {
  testing::ScopedEnv env;
  // The command names ${APP_BIN} while only DYX_APP_BIN is set, so the expansion must find it
  // under the prefixed name.
  env.set("DYX_APP_BIN", DYX_TEST_BIN_DIR "/example-app");
  env.set("DYX_TUI_JSON", "0");
  EXPECT_EQ(run("${APP_BIN} build --steps 2 --delay-ms 0"),
            (Events{"progress 50% 'prepare — step 1 of 2'", "progress 100% 'compile — step 2 of 2'",
                    R"(data: {"data":{"artifact":"dist/example-app-1.4.2.tar.gz","steps":2},"ok":true})"}));
  // The test's environment sets DYX_TUI_JSON to 0, yet the child reports 1, so the streaming run
  // sets it for the command.
  EXPECT_EQ(run("${APP_BIN} env DYX_TUI_JSON"), (Events{R"(data: {"data":{"name":"DYX_TUI_JSON","value":"1"},"ok":true})"}));
  EXPECT_EQ(run("${APP_BIN} noisy --stderr-mb 10"), (Events{R"(data: {"data":{"stderr_bytes":10485760},"ok":true})"}));
}

TEST(Streaming, WorkerSendsOnTheChannelMarkedWithItsStream) {
  auto [tx, rx] = platform::make_channel<ProgressEvent>();
  // Every event must carry stream number 4.
  spawn_streaming_cmd(print_lines(0, {progress(R"({"percent":1})"), "{}"}), 4, tx);
  Events events;
  // Reads until the last event is no longer a progress event, meaning the final one arrived; there
  // is no deadline.
  while (events.empty() || events.back().rfind("progress", 0) == 0) {
    if (auto event = rx.try_recv()) {
      events.push_back(describe(*event) + " #" + std::to_string(event->stream));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  EXPECT_EQ(events, (Events{"progress 1% #4", "data: {} #4"}));
}

TEST(Streaming, TheAnswerGoesOutWhileTheCommandRunsOnAndTheCommandIsStillWaitedFor) {
  pid_t pid = 0;
  bool running_at_answer = false;
  // The callback checks the process is alive when the answer arrives, then ends it with SIGTERM.
  run_streaming_cmd(R"(sh -c 'echo "{\"pid\":$$}"; exec sleep 30')", [&](ProgressEvent event) {
    // A failed ASSERT here only returns from the callback.
    ASSERT_TRUE(event.done && event.answer);
    pid = parse_json(*event.answer)->at("pid").get<pid_t>();
    running_at_answer = ::kill(pid, 0) == 0;
    ::kill(pid, SIGTERM);
  });
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(running_at_answer);
  // After the call returns, signal 0 must fail, so the child was waited for and not left as a
  // zombie.
  EXPECT_EQ(::kill(pid, 0), -1) << "no zombie left behind";
}

TEST(Streaming, ABodyThatThrowsStillEndsWithOneFinalEvent) {
  Events events;
  bool thrown = false;
  run_streaming_guarded(print_lines(0, {progress("{}"), "{}"}), [&](ProgressEvent event) {
    // Only the first call throws; any later event would be recorded.
    if (!std::exchange(thrown, true)) throw std::runtime_error("lost");
    events.push_back(describe(event));
  });
  // The throw ends the run, and exactly one final error event, naming the exception, is delivered.
  EXPECT_EQ(events, Events{"error: worker failed: lost"});
}

}  // namespace
}  // namespace dyx::services
