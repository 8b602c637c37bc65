/*
 * These tests cover how configuration problems are reported. They check the output of the --check
 * mode, the usage error when --config has no path, and a bad config in a headless run and in the
 * welcome view. They also check that the menu file and pane documents are read again when replaced
 * on disk. Each test writes YAML into a fresh temporary directory. It then either runs the program
 * directly, checking its exit code and captured output, or runs it in a tmux pane and waits for
 * text on screen.
 */
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using testing::run_program;

// One --check run: files to write into a fresh directory, the arguments, and the exact standard
// output and exit code expected; standard error is always expected to be empty.
struct CheckCase {
  const char* name;
  std::map<std::string, std::string> files;  // relative path → content
  std::vector<std::string> args;
  std::string out;
  int exit;
};

// The smallest valid menu: one entry with an id and a title.
const std::string kGood = "menu:\n  - {id: a, title: A}\n";

TEST(ConfigCheck, ReportsEveryProblemWhereItIs) {
  // Every message has the form path:line:column: severity: text, followed by a summary for
  // nav.yaml. Errors make the exit 1, and so do warnings under --strict; otherwise it is 0.
  // Problems in pane documents carry their own file name but count in the nav.yaml summary.
  // Without a path, the config is discovered and a "Checking" line comes first.
  const std::vector<CheckCase> cases = {
      {"clean", {{"nav.yaml", kGood}}, {"--check", "nav.yaml"}, "nav.yaml: 0 errors, 0 warnings\n", 0},
      {"syntax",
       {{"nav.yaml", "menu:\n  - id: a\n   title: A\n"}},
       {"--check", "nav.yaml"},
       "nav.yaml:3:4: error: end of sequence not found\nnav.yaml: 1 error, 0 warnings\n",
       1},
      {"duplicate key and missing title, both reported",
       {{"nav.yaml", "menu:\n  - id: a\n    id: b\n    title: A\n  - id: c\n"}},
       {"--check", "nav.yaml"},
       "nav.yaml:3:5: error: duplicate field \"id\"\nnav.yaml:5:5: error: missing field \"title\"\n"
       "nav.yaml: 2 errors, 0 warnings\n",
       1},
      {"wrong type and out of range",
       {{"nav.yaml", "menu:\n  - id: a\n    title: A\n    sequential: yes\n    max_retries: -1\n"}},
       {"--check", "nav.yaml"},
       "nav.yaml:4:17: error: sequential: expected a boolean\nnav.yaml:5:18: error: max_retries: -1 is out of range\n"
       "nav.yaml: 2 errors, 0 warnings\n",
       1},
      {"unknown key is a warning",
       {{"nav.yaml", "menu:\n  - id: a\n    title: A\n    comand: run\n    zzzz: 1\n"}},
       {"--check", "nav.yaml"},
       "nav.yaml:4:5: warning: unknown key \"comand\" (did you mean \"command\"?)\n"
       "nav.yaml:5:5: warning: unknown key \"zzzz\"\nnav.yaml: 0 errors, 2 warnings\n",
       0},
      {"strict counts warnings",
       {{"nav.yaml", "menu:\n  - id: a\n    title: A\n    command: run ${DYX_UNSET_FOR_TEST}\n"}},
       {"--check", "--strict", "nav.yaml"},
       "nav.yaml:4:14: warning: ${DYX_UNSET_FOR_TEST} is not set: it stands for nothing\n"
       "nav.yaml: 0 errors, 1 warning\n",
       1},
      {"bad pane document two levels down",
       {{"nav.yaml", "menu:\n  - {id: p, title: P, widget: panel, pane_b_yaml: panel.yaml}\n"},
        {"panel.yaml", "type: panel\nb:\n  yaml: form.yaml\n"},
        {"form.yaml", "type: form\nfields:\n  - name: ok\n  - label: Nameless\n"}},
       {"--check", "nav.yaml"},
       "form.yaml:4:5: error: fields[1]: missing 'name'\nnav.yaml: 1 error, 0 warnings\n",
       1},
      {"unknown keys of pane documents",
       {{"nav.yaml", "menu:\n  - {id: p, title: P, widget: panel, pane_b_yaml: panel.yaml}\n"},
        {"panel.yaml", "type: panel\nsise: '1:3'\nb:\n  yaml: form.yaml\n"},
        {"form.yaml", "type: form\nfields:\n  - {name: a, lable: A}\n"}},
       {"--check", "nav.yaml"},
       "panel.yaml:2:1: warning: unknown key \"sise\" (did you mean \"size\"?)\n"
       "form.yaml:3:15: warning: unknown key \"lable\" (did you mean \"label\"?)\nnav.yaml: 0 errors, 2 warnings\n",
       0},
      {"unknown keys of widget documents",
       {{"nav.yaml", "menu:\n  - {id: p, title: P, widget: panel, pane_b_yaml: watch.yaml}\n"},
        {"watch.yaml", "type: watchdog\ncommands: [\"true\"]\nstderr: show\nmax_retrys: 2\n"}},
       {"--check", "nav.yaml"},
       "watch.yaml:4:1: warning: unknown key \"max_retrys\" (did you mean \"max_retries\"?)\n"
       "nav.yaml: 0 errors, 1 warning\n",
       0},
      {"unknown names of what standard error does, in an entry and in a watchdog document",
       {{"nav.yaml",
         "menu:\n  - {id: w, title: W, widget: watchdog, commands: [\"true\"], stderr: sho}\n"
         "  - {id: p, title: P, widget: panel, pane_b_yaml: watch.yaml}\n"
         "  - {id: s, title: S, widget: watchdog, commands: [\"true\"], stderr: SHOW}\n"},
        {"watch.yaml", "type: watchdog\ncommands: [\"true\"]\nstderr: drop\n"}},
       {"--check", "nav.yaml"},
       "nav.yaml:2:69: warning: unknown stderr value \"sho\" (did you mean \"show\"?)\n"
       "watch.yaml:3:9: warning: unknown stderr value \"drop\"\n"
       "nav.yaml: 0 errors, 2 warnings\n",
       0},
      {"unreadable pane document and Markdown file",
       {{"nav.yaml",
         "menu:\n  - {id: p, title: P, pane_b_yaml: gone.yaml}\n  - {id: m, title: M, widget: markdown, path: gone.md}\n"}},
       {"--check", "nav.yaml"},
       "nav.yaml:2:36: error: reading \"gone.yaml\": No such file or directory\n"
       "nav.yaml:3:47: error: reading \"gone.md\": No such file or directory\n"
       "nav.yaml: 2 errors, 0 warnings\n",
       1},
      {"found by discovery",
       {{".tui/nav.yaml", kGood}},
       {"--check"},
       "Checking .tui/nav.yaml\n.tui/nav.yaml: 0 errors, 0 warnings\n",
       0},
  };
  for (const CheckCase& c : cases) {
    testing::TempDir dir;
    for (const auto& [path, content] : c.files) dir.write(path, content);
    // HOME points at the temporary directory, so discovery and the run depend only on the files
    // written for this case.
    auto run = run_program(dir.str(), {{"HOME", dir.str()}}, c.args);
    // The case name labels each failure, since all cases share one test.
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.exit, c.exit) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
  }
}

TEST(ConfigCheck, ConfigWithoutAPathIsAUsageError) {
  testing::TempDir dir;
  // Both the bare flag and the empty "=" form must be refused the same way.
  for (const std::string flag : {"--config", "--config="}) {
    auto run = run_program(dir.str(), {}, {flag});
    EXPECT_EQ(run.exit, 2) << flag;
    EXPECT_EQ(run.out, "") << flag;
    EXPECT_EQ(run.err, "--config needs a path\n") << flag;
  }
}

TEST(ConfigErrors, HeadlessSummaryAndStandardErrorNameTheProblem) {
  testing::TempDir dir;
  dir.write("nav.yaml", "menu:\n  - id: a\n");
  // A single tick is enough to get the summary; the broken file is found by name through
  // DYX_TUI_NAV.
  auto run = run_program(dir.str(), {{"DYX_TUI_HEADLESS", "1"}, {"DYX_TUI_SMOKE_SUMMARY", "1"}, {"DYX_TUI_TICKS", "1"},
                                     {"DYX_TUI_NAV", "nav.yaml"}});
  // In the JSON summary the quotes around title are escaped, hence the backslashes; the standard
  // error copy below has plain quotes.
  const std::string error = "nav.yaml:2:5: error: missing field \\\"title\\\"";
  EXPECT_EQ(run.exit, 0);
  // A configuration error does not fail the run: exit 0, ok true, and the program stays on the
  // Menu view with the error in config_error.
  EXPECT_EQ(run.out, "{\"config_error\":\"" + error + "\",\"enter_done\":false,\"ok\":true,\"progress_seen\":false,"
                     "\"result_present\":false,\"status_seen\":false,\"view\":\"Menu\"}\n");
  EXPECT_EQ(run.err, "dyx-tui: nav.yaml:2:5: error: missing field \"title\"\n");
}

TEST(ConfigErrors, WelcomeViewShowsTheErrorAndTheCheckHint) {
  testing::TempDir dir;
  dir.write("nav.yaml", "menu:\n  - id: a\n    title: A\n    max_retries: many\n");
  testing::TmuxSession session({80, 24, {{"DYX_TUI_NAV", "nav.yaml"}}, dir.str(),
                                "'" + testing::bin_path("dyx-tui") + "'; echo \"exit=$?\"; sleep 60"});
  ASSERT_TRUE(session.started());
  // Column 18 is where "many" starts: four spaces plus "max_retries: " take 17 characters.
  const std::string error = "nav.yaml:4:18: error: max_retries: expected an integer";
  ASSERT_TRUE(session.wait_for_text("Run \"dyx-tui --check\" for the full list.")) << session.capture();
  const std::string screen = session.capture();
  EXPECT_NE(screen.find("┌Welcome"), std::string::npos) << screen;
  // The message sits right against the left border of the welcome box.
  EXPECT_NE(screen.find("│" + error), std::string::npos) << screen;

  session.send_keys({"q"});
  ASSERT_TRUE(session.wait_for_text("exit=0")) << session.capture();
  EXPECT_NE(session.capture().find("dyx-tui: " + error), std::string::npos) << "told again after quitting";
}

// Saved as editors save: a new file renamed over the old one.
void save(const testing::TempDir& dir, const std::string& content, const std::string& name = "nav.yaml") {
  // The rename makes the path name a different file instead of rewriting the old one in place.
  const std::string fresh = dir.write(name + ".new", content);
  ASSERT_EQ(std::rename(fresh.c_str(), (dir.str() + "/" + name).c_str()), 0);
}

TEST(ConfigErrors, FileChangedOnDiskIsReadAgainWithoutAKey) {
  testing::TempDir dir;
  // The program starts on an invalid menu (no title), so the first reload turns an error screen
  // into a menu.
  dir.write("nav.yaml", "menu:\n  - id: a\n");
  testing::TmuxSession session({80, 24, {{"DYX_TUI_NAV", "nav.yaml"}}, dir.str(), testing::bin_path("dyx-tui")});
  ASSERT_TRUE(session.started());
  const std::string missing_title = "nav.yaml:2:5: error: missing field \"title\"";
  ASSERT_TRUE(session.wait_for_text("│" + missing_title)) << session.capture();

  save(dir, "menu:\n  - {id: a, title: Alpha entry}\n  - {id: b, title: Beta entry}\n");
  // Two looks a tick apart, then the read: well within a second.
  ASSERT_TRUE(session.wait_for_text("Configuration reloaded", std::chrono::milliseconds(1500))) << session.capture();
  std::string screen = session.capture();
  EXPECT_NE(screen.find("Beta entry"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("┌Welcome"), std::string::npos) << screen;

  session.send_keys({"Down"});
  save(dir, "menu:\n  - {id: a, title: Alpha entry}\n  - {id: b, title: Beta entry}\n   - broken\n");
  ASSERT_TRUE(session.wait_for_text("nav.yaml:4:4: error:", std::chrono::milliseconds(1500))) << session.capture();
  screen = session.capture();
  // A failed reload keeps the menu it had.
  EXPECT_NE(screen.find("Beta entry"), std::string::npos) << "the menu stays: " << screen;
  session.send_keys({"q"});
}

TEST(ConfigErrors, PaneDocumentChangedOnDiskIsShownWithoutAKey) {
  testing::TempDir dir;
  dir.write("doc.yaml", "note: first text\n");
  dir.write("nav.yaml", "menu:\n  - {id: p, title: Panel, widget: panel, pane_b_yaml: doc.yaml}\n");
  testing::TmuxSession session({80, 24, {{"DYX_TUI_NAV", "nav.yaml"}}, dir.str(), testing::bin_path("dyx-tui")});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Panel")) << session.capture();
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("first text")) << session.capture();

  save(dir, "note: second text\n", "doc.yaml");
  ASSERT_TRUE(session.wait_for_text("second text", std::chrono::milliseconds(1500))) << session.capture();
  EXPECT_NE(session.capture().find("Reloaded doc.yaml"), std::string::npos) << session.capture();

  save(dir, "note: [second text\n", "doc.yaml");
  ASSERT_TRUE(session.wait_for_text("doc.yaml:2:1:", std::chrono::milliseconds(1500))) << session.capture();
  // A document that fails to parse leaves the pane showing the last good text.
  EXPECT_NE(session.capture().find("\"second text\""), std::string::npos) << "the pane keeps its text";
  session.send_keys({"q"});
}

}  // namespace
}  // namespace dyx
