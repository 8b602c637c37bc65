// A watchdog's commands in a real terminal, as processes: stopped and restarted from the keyboard, started once
// however often the entry is opened, and gone after "q"; and a search in a box's log.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "platform/process.hpp"
#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using testing::TmuxSession;
using namespace std::chrono_literals;

// A menu whose one watchdog entry runs a script of its own: its path, in a fresh directory, tells its processes
// from any other. The script says "serving", prints what `more` prints, then runs until it is ended.
// `settings` are lines of the entry's own.
struct ServingSetup {
  explicit ServingSetup(const std::string& more = "", std::string entry_settings = "")
      : settings(std::move(entry_settings)) {
    script = dir.write("serve.sh", "echo serving; " + more + "\nwhile :; do sleep 1; done\n");
  }

  testing::TempDir dir;
  std::string script;
  std::string settings;

  TmuxSession::Options session(std::map<std::string, std::string> env = {}) const {
    const std::string config = "menu:\n  - id: w\n    title: Serve\n    widget: watchdog\n"
                               "    commands: [\"sh " + script + "\"]\n" + settings + "  - {id: s, title: Second}\n";
    env["DYX_APP_BIN"] = testing::bin_path("example-app");
    env["DYX_TUI_NAV"] = dir.write("nav.yaml", config);
    return TmuxSession::Options{100, 30, env, dir.str(), "'" + testing::bin_path("dyx-tui") + "'; sleep 60"};
  }

  // How many copies of the script run now.
  size_t copies() const {
    auto found = platform::run_captured(platform::Command{{"pgrep", "-f", script}, {}});
    if (!found || found->exit != 0) return 0;
    size_t lines = 0;
    for (char c : found->out) lines += c == '\n' ? 1 : 0;
    return lines;
  }

  // Polls until `count` copies run, for a few seconds at most.
  bool settles_at(size_t count) const {
    for (int i = 0; i < 100; ++i) {
      if (copies() == count) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
};

size_t occurrences(const std::string& text, const std::string& word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

void open_entry(TmuxSession& session) {
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Serve"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("│serving"));
}

void quit(TmuxSession& session) {
  session.send_keys({"q"});
  std::string screen;
  EXPECT_TRUE(
      session.wait_until([&](const std::string&) { return session.format("#{alternate_on}") == "0"; }, screen, 5s));
}

TEST(WatchdogProcesses, StopThenRestartFromTheKeyboard) {
  ServingSetup setup;
  TmuxSession session(setup.session());
  open_entry(session);
  EXPECT_TRUE(setup.settles_at(1));

  session.send_keys({"x"});
  ASSERT_TRUE(session.wait_for_text("│[stopped]")) << session.capture();
  EXPECT_TRUE(setup.settles_at(0)) << "stopped: nothing of it runs";

  session.send_keys({"R"});
  std::string screen;
  ASSERT_TRUE(session.wait_until([](const std::string& s) { return occurrences(s, "│serving") == 2; }, screen))
      << screen;
  EXPECT_LT(screen.find("│[stopped]"), screen.find("│[restarted]"));
  EXPECT_LT(screen.find("│[restarted]"), screen.rfind("│serving"));
  EXPECT_TRUE(setup.settles_at(1));

  quit(session);
  EXPECT_TRUE(setup.settles_at(0)) << "no process left after q";
}

// Opened three times while it runs, from the menu each time: one copy runs, and the watchdog shows its log.
TEST(WatchdogProcesses, OpeningAgainStartsNothing) {
  ServingSetup setup;
  TmuxSession session(setup.session());
  open_entry(session);
  for (int i = 0; i < 2; ++i) session.send_keys({"Tab", "Enter"});
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(setup.copies(), 1u);
  const std::string screen = session.capture();
  EXPECT_EQ(occurrences(screen, "│serving"), 1u) << screen;

  quit(session);
  EXPECT_TRUE(setup.settles_at(0));
}

// "/" and a query search the box's log from its top row: the box jumps to the match and the status line counts it.
TEST(WatchdogProcesses, SearchJumpsToTheMatch) {
  ServingSetup setup("seq 1 200");
  TmuxSession session(setup.session());
  open_entry(session);
  ASSERT_TRUE(session.wait_for_text("│1 "));
  EXPECT_EQ(session.capture().find("│150"), std::string::npos);

  session.send_keys({"/", "1", "5", "0"});
  ASSERT_TRUE(session.wait_for_text("/150")) << session.capture();
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("match 1 of 1")) << session.capture();
  const std::string screen = session.capture();
  EXPECT_NE(screen.find("│150 "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("/150"), std::string::npos) << "the prompt has closed";

  quit(session);
  EXPECT_TRUE(setup.settles_at(0));
}

// A command's colours are drawn and its other escape sequences leave nothing behind; with `stderr: show` its
// standard error comes among its output, marked. NO_COLOR keeps the text and drops the colours.
TEST(WatchdogProcesses, ColoursAndStandardErrorShow) {
  ServingSetup setup("printf '\\033[31mcrimson\\033[0m plain\\033[2K\\n'; echo oops >&2", "    stderr: show\n");
  for (const bool colors : {true, false}) {
    SCOPED_TRACE(colors ? "colours" : "NO_COLOR");
    std::map<std::string, std::string> env;
    if (!colors) env["NO_COLOR"] = "1";
    TmuxSession session(setup.session(env));
    open_entry(session);
    ASSERT_TRUE(session.wait_for_text("│! oops")) << session.capture();
    const std::string screen = session.capture();
    EXPECT_NE(screen.find("│crimson plain"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("[31m"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("[2K"), std::string::npos) << screen;
    const std::string styled = session.capture_styled();
    const auto red = [&styled](const std::string& text) {
      return testing::styles_before(styled, text).find("31") != std::string::npos;
    };
    EXPECT_EQ(red("crimson"), colors) << styled;
    EXPECT_EQ(red("! oops"), colors) << styled;
    quit(session);
  }
  EXPECT_TRUE(setup.settles_at(0));
}

}  // namespace
}  // namespace dyx
