// The command log in a real terminal, and the debug log beside it: every command is on record, and no secret.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

#include "support/program_session.hpp"
#include "support/temp_dir.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using testing::TmuxSession;

// Each entry ends a different way, and the test expects them in the log as Info exit 0, Fail exit
// 2, the Services load exit 0 and Crash exit 1. The Form entry runs nothing when opened; only its
// submit does. The ${APP_BIN} text stays as written both on screen and in the log.
constexpr const char* kMenu =
    "menu:\n"
    "  - {id: info, title: Info, command: \"${APP_BIN} info\"}\n"
    "  - {id: fail, title: Fail, command: \"${APP_BIN} fail\"}\n"
    "  - {id: services, title: Services, widget: lazy_items, command: \"${APP_BIN} services\"}\n"
    "  - {id: crash, title: Crash, command: \"${APP_BIN} crash\"}\n"
    "  - {id: form, title: Form, widget: panel, panel_size: \"1:3\", pane_b_yaml: form.yaml}\n";

// Esc alone, then the view it leaves gone: a key sent right after it would arrive as Alt and that key.
void escape_from(TmuxSession& session, const std::string& shown) {
  session.send_keys({"Escape"});
  std::string screen;
  // The last capture is passed out so that a timeout prints what was on screen instead of failing
  // silently.
  ASSERT_TRUE(session.wait_until([&](const std::string& s) { return s.find(shown) == s.npos; }, screen)) << screen;
}

size_t count_of(const std::string& text, const std::string& word) {
  size_t count = 0;
  // The search restarts after the end of each match, so overlaps are not counted: "aa" in "aaaa"
  // counts 2, not 3.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// Five commands of each kind of ending, the last a submit with a password; then "L" lists them newest first.
TEST(CommandLog, ListsEveryCommandWithItsStatusAndNoSecret) {
  testing::TempDir dir;
  dir.write("reject.sh", "echo 'rejected by the server' >&2\nexit 3\n");
  dir.write("form.yaml", "type: form\ntitle: Login\nsubmit: {command: \"sh reject.sh\"}\nfields:\n"
                         "  - {name: pw, label: Password, type: password}\n");
  TmuxSession::Options options = testing::program_on_menu(dir, kMenu);
  const std::string log_file = dir.str() + "/debug.log";
  // The program_on_menu command is replaced so that --log-file can be passed. The trailing sleep
  // keeps the pane open after the program quits, so the session outlives the log check.
  options.command = "'" + testing::bin_path("dyx-tui") + "' --log-file '" + log_file + "'; sleep 60";
  TmuxSession session(options);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Info"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("JSON Output"));
  escape_from(session, "JSON Output");
  session.send_keys({"Down", "Enter"});
  ASSERT_TRUE(session.wait_for_text("exit status 2 after"));
  escape_from(session, "JSON Output");
  session.send_keys({"Down", "Enter"});
  // Its children on screen: the load has answered, so the next Enter collapses what it brought.
  ASSERT_TRUE(session.wait_for_text("web: public frontend"));
  // Collapsed again without a command.
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("▸ Services"));
  session.send_keys({"Down", "Enter"});
  ASSERT_TRUE(session.wait_for_text("Command failed: ${APP_BIN} crash"));
  escape_from(session, "JSON Output");
  session.send_keys({"Down", "Enter"});
  ASSERT_TRUE(session.wait_for_text("┌Login"));
  // The first Enter is followed by the password typed into the form's only field, then Enter, Down
  // and Enter to submit; the password must later appear only masked.
  session.send_keys({"Enter", "hunter2", "Enter", "Down", "Enter"});
  ASSERT_TRUE(session.wait_for_text("rejected by the server")) << session.capture();
  escape_from(session, "┌Login");
  session.send_keys({"L"});

  std::string screen;
  // Five commands: Info, Fail, the Services load, Crash and the submit. Collapsing Services and
  // opening the form ran nothing, so neither is counted.
  ASSERT_TRUE(session.wait_until([](const std::string& s) { return s.find("Command log: 5 commands") != s.npos; },
                                 screen))
      << screen;
  // Newest first, each entry as status, then what started it, then the command. The password field
  // appears as a "--pw" argument with its value shown as bullets.
  const std::vector<std::string> expected = {
      "exit status 3", "submit", "sh reject.sh --pw ••••••",
      "exit status 1", "entry \"Crash\"", "${APP_BIN} crash",
      "exit status 0", "children of \"Services\"", "${APP_BIN} services",
      "exit status 2", "entry \"Fail\"", "${APP_BIN} fail",
      "exit status 0", "entry \"Info\"", "${APP_BIN} info",
  };
  size_t at = 0;
  for (const std::string& word : expected) {
    // Each search starts where the previous word was found, so a word that is present but out of
    // order still fails.
    at = screen.find(word, at);
    ASSERT_NE(at, std::string::npos) << "in this order: " << word << "\n" << screen;
  }
  EXPECT_EQ(screen.find("hunter2"), std::string::npos) << screen;

  // The newest row is chosen: its details hold what the command said.
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("┌Command #")) << session.capture();
  screen = session.capture();
  EXPECT_NE(screen.find("rejected by the server"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Started by:  submit"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("hunter2"), std::string::npos) << screen;
  escape_from(session, "┌Command #");
  ASSERT_TRUE(session.wait_for_text("Command log: 5 commands"));
  escape_from(session, "Command log: 5 commands");
  session.send_keys({"q"});
  // This waits on the debug log, not the screen, until the program has written that it is
  // quitting; the screen argument is only filler.
  ASSERT_TRUE(session.wait_until([&](const std::string&) {
    std::ifstream in(log_file);
    return std::string(std::istreambuf_iterator<char>(in), {}).find("quitting") != std::string::npos;
  }, screen));

  std::ifstream in(log_file);
  const std::string log(std::istreambuf_iterator<char>(in), {});
  // One " started (" line per command, matching the five rows of the log view.
  EXPECT_EQ(count_of(log, " started ("), 5u) << log;
  for (const char* line : {"configuration found: ", "started (submit): sh reject.sh --pw ••••••",
                           "started (entry \"Fail\"): ${APP_BIN} fail", "ended: exit status 2 after ",
                           "ended: exit status 3 after ", "terminal size 100x30", "quitting: the key q"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
  // Without the multiline flag "^" anchors at the start of the whole log, so only the first line
  // is checked: an ISO-8601 UTC timestamp, then the program name.
  EXPECT_TRUE(std::regex_search(log, std::regex("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z dyx-tui ")));
}

}  // namespace
}  // namespace dyx
