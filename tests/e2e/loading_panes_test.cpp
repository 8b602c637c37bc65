// Loads that take their time, in a real terminal: the screen keeps drawing and answering keys while a command
// hangs or a long line waits to be coloured, and "q" ends the program at once, with its children.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/process.hpp"
#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/program_session.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using testing::TmuxSession;
using namespace std::chrono_literals;

// Far shorter than the hanging command: a screen that waited for it would miss every one of these.
constexpr auto kPrompt = 5s;

// A scratch configuration with a command that hangs for 30 s under a name of its own, so that the test can tell
// its processes from any other.
struct HangingSetup {
  testing::TempDir dir;
  std::string hang;

  HangingSetup() {
    hang = dir.str() + "/dyx-hang";
    std::filesystem::copy_file("/bin/sleep", hang);
    // A program that takes any sub-command, "schema" included, and hangs.
    dir.write("hang-app", "#!/bin/sh\nexec " + hang + " 30\n");
    std::filesystem::permissions(dir.str() + "/hang-app", std::filesystem::perms::owner_all);
  }

  bool hang_running() const {
    auto found = platform::run_captured(platform::Command{{"pgrep", "-f", hang}, {}});
    return found && found->exit == 0;
  }

  // The program on a menu of `entry` (a YAML flow mapping) and a plain entry "Second".
  TmuxSession::Options session(const std::string& entry) const {
    return testing::program_on_menu(dir, "menu:\n  - " + entry + "\n  - {id: s, title: Second}\n");
  }
};

// Enter on the first entry, once the program shows it.
void open_first(TmuxSession& session, const std::string& title) {
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> " + title));
  session.send_keys({"Enter"});
}

bool quits_at_once(TmuxSession& session) {
  session.send_keys({"q"});
  std::string screen;
  return session.wait_until([&](const std::string&) { return session.format("#{alternate_on}") == "0"; }, screen,
                            kPrompt);
}

// The program's screen, from the first entry opened until it has quit: keys are answered while the load hangs,
// and the quit key ends everything at once.
void expect_live_until_quit(HangingSetup& setup, TmuxSession& session, const std::string& loading_screen) {
  std::string screen;
  ASSERT_TRUE(session.wait_until([&](const std::string& s) { return s.find(loading_screen) != std::string::npos; },
                                 screen, kPrompt))
      << screen;
  ASSERT_TRUE(session.wait_for_text("Loading…", kPrompt)) << session.capture();
  // The banner's animation goes on.
  const std::string before = session.capture();
  EXPECT_TRUE(session.wait_until([&](const std::string& s) { return s != before; }, screen, kPrompt));

  session.send_keys({"Escape"});
  EXPECT_TRUE(session.wait_until([](const std::string& s) { return s.find("┌Pane") == std::string::npos; }, screen,
                                 kPrompt))
      << screen;
  session.send_keys({"Down"});
  EXPECT_TRUE(session.wait_for_text("> Second", kPrompt)) << session.capture();
  EXPECT_TRUE(setup.hang_running()) << "the hanging command runs on";

  EXPECT_TRUE(quits_at_once(session));
  for (int i = 0; i < 100 && setup.hang_running(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(setup.hang_running()) << "no child is left behind";
}

TEST(LoadingPanes, ANestedPanelWhosePaneHangs) {
  HangingSetup setup;
  setup.dir.write("menu.yaml",
                  "type: menu\n"
                  "config:\n"
                  "  menu:\n"
                  "    - {id: split, title: Split, widget: panel, pane_a_cmd: '${APP_BIN} info',\n"
                  "       pane_b_cmd: '" + setup.hang + " 30'}\n");
  TmuxSession session(setup.session("{id: p, title: Panel, widget: panel, pane_b_yaml: menu.yaml}"));
  open_first(session, "Panel");
  ASSERT_TRUE(session.wait_for_text("│> Split", kPrompt)) << session.capture();
  session.send_keys({"Enter"});
  expect_live_until_quit(setup, session, "\"ok\": true");
}

TEST(LoadingPanes, AFormWhoseSchemaCommandHangs) {
  HangingSetup setup;
  setup.dir.write("form.yaml", "type: form\nsubmit: {command: '" + setup.dir.str() + "/hang-app create'}\n");
  TmuxSession session(setup.session("{id: f, title: Form, widget: panel, pane_b_yaml: form.yaml}"));
  open_first(session, "Form");
  expect_live_until_quit(setup, session, "┌Pane B");
}

TEST(LoadingPanes, APaneCommandThatHangs) {
  HangingSetup setup;
  TmuxSession session(setup.session("{id: p, title: Panel, widget: panel, pane_b_cmd: '" + setup.hang + " 30'}"));
  open_first(session, "Panel");
  expect_live_until_quit(setup, session, "┌Pane B");
}

TEST(LoadingPanes, ACommandEntryBesideAPanel) {
  HangingSetup setup;
  TmuxSession session(setup.session("{id: p, title: Panel, widget: panel}\n  - {id: h, title: Hang, command: '" +
                                    setup.hang + " 30'}"));
  open_first(session, "Panel");
  ASSERT_TRUE(session.wait_for_text("┌Pane B", kPrompt)) << session.capture();
  session.send_keys({"Tab", "Down", "Enter"});
  expect_live_until_quit(setup, session, "> Hang");
}

// A line the highlighter would need a minute for is shown plain at once.
TEST(LoadingPanes, AMarkdownDocumentWithAHugeShellLine) {
  HangingSetup setup;
  setup.dir.write("doc.md", "# Long line\n```bash\necho " + std::string(200 << 10, 'x') + "\n```\nafter\n");
  TmuxSession session(setup.session("{id: d, title: Doc, widget: markdown, path: doc.md}"));
  open_first(session, "Doc");
  ASSERT_TRUE(session.wait_for_text("# Long line", kPrompt)) << session.capture();
  session.send_keys({"Escape", "Down"});
  EXPECT_TRUE(session.wait_for_text("> Second", kPrompt)) << session.capture();
  EXPECT_TRUE(quits_at_once(session));
}

}  // namespace
}  // namespace dyx
