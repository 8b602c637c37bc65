// Failures after a key press, in a real terminal: they show where the user is looking.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <algorithm>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/program_session.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using testing::TmuxSession;

TEST(Failures, ShowInTheMenuOrThePaneAndInTheStatusLine) {
  struct Case {
    std::string name;
    // These lines are appended under "title: Broken", so they must be indented as fields of that
    // entry.
    std::string entry;  // YAML lines of one menu entry titled "Broken"
    // Every string must appear on the same capture.
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"a lazy item whose command fails: a row under it",
       "    widget: lazy_items\n    command: \"${APP_BIN} fail\"\n",
       {"> ▾ Broken — Press Enter to load", "│    ! Command failed: ${APP_BIN} fail",
        "[ERROR] Command failed: ${APP_BIN} fail"}},
      {"a pane command that fails: above what the pane shows",
       "    widget: panel\n    pane_b_cmd: \"${APP_BIN} fail\"\n",
       {"┐Command failed: ${APP_BIN} fail", "│example-app: deployment target is unreachable", "│┌Pane B",
        "[ERROR] Command failed: ${APP_BIN} fail"}},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    TmuxSession session(testing::program_on_menu(dir, "menu:\n  - id: b\n    title: Broken\n" + c.entry));
    ASSERT_TRUE(session.started());
    // "> " is the cursor marker, so the menu has been drawn before Enter is sent.
    ASSERT_TRUE(session.wait_for_text("> ")) << c.name;
    session.send_keys({"Enter"});
    std::string screen;
    EXPECT_TRUE(session.wait_until(
        [&](const std::string& s) {
          // All strings are checked on one capture, so the row, the pane text and the status line
          // must be shown at the same time.
          return std::all_of(c.shown.begin(), c.shown.end(), [&](const std::string& t) { return s.find(t) != s.npos; });
        },
        screen))
        << c.name << "\n" << screen;
  }
}

// The error row goes with a collapse.
TEST(Failures, TheErrorRowGoesWhenTheNodeCollapses) {
  testing::TempDir dir;
  TmuxSession session(testing::program_on_menu(dir, "menu:\n  - id: b\n    title: Broken\n"
                                                     "    widget: lazy_items\n"
                                                     "    command: \"${APP_BIN} fail\"\n"));
  ASSERT_TRUE(session.started());
  // "▸" marks the node collapsed before the first Enter expands it and starts the load.
  ASSERT_TRUE(session.wait_for_text("> ▸ Broken"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("! Command failed"));
  session.send_keys({"Enter"});
  std::string screen;
  // The error row is indented under the node; its absence after the second Enter shows it went
  // with the collapse.
  EXPECT_TRUE(session.wait_until([](const std::string& s) { return s.find("│    ! Command") == s.npos; }, screen))
      << screen;
  EXPECT_NE(screen.find("> ▸ Broken"), std::string::npos) << screen;
}

// A failing command tells how it ended, how long it ran and its last words on standard error; so does the error
// row under a node, opened with Enter.
TEST(Failures, TellHowTheCommandEndedAndWhatItSaid) {
  struct Case {
    std::string name;
    std::string widget;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"a command", "", {"Enter"}},
      {"the error row of a lazy node", "    widget: lazy_items\n", {"Enter", "Down", "Enter"}},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    // Three lines on standard error, then exit 2; all three and the exit status must be shown.
    const std::string script = dir.write("fail.sh", "printf 'one\\ntwo\\nthree\\n' >&2; exit 2\n");
    TmuxSession session(testing::program_on_menu(
        dir, "menu:\n  - id: b\n    title: Broken\n" + c.widget + "    command: \"sh " + script + "\"\n"));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_text("> ")) << c.name;
    session.send_keys({c.keys.front()});
    if (c.keys.size() > 1) {
      // The rest of the keys wait for the error row, since a Down sent before the row exists would
      // move elsewhere.
      ASSERT_TRUE(session.wait_for_text("! Command failed")) << c.name;
      session.send_keys(std::vector<std::string>(c.keys.begin() + 1, c.keys.end()));
    }
    std::string screen;
    EXPECT_TRUE(session.wait_until(
        [](const std::string& s) {
          return s.find("│one") != s.npos && s.find("│two") != s.npos && s.find("│three") != s.npos &&
                 s.find("│exit status 2 after ") != s.npos && s.find(" ms ") != s.npos;
        },
        screen))
        << c.name << "\n" << screen;
  }
}

}  // namespace
}  // namespace dyx
