/*
 * Runs the program without a terminal in headless mode and checks the one-line JSON summary it
 * prints, its exit code and its standard error. The headless helper sets the variables that turn
 * on headless mode and the summary and point at the example app; DYX_TUI_TICKS bounds how long a
 * run goes on and DYX_TUI_HEADLESS_ENTER_ID names the entry to open. Missing, malformed, hostile
 * and special-file configurations must each still exit 0, reporting the same reason in the
 * summary's config_error and on standard error, while a run that is not headless and has no
 * terminal exits 1.
 */
#include "build_paths.hpp"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/json.hpp"
#include "support/program_run.hpp"
#include "support/temp_dir.hpp"

namespace dyx {
namespace {

using testing::bin_path;
using testing::run_program;

// The summary of a run that opened nothing, its keys in alphabetical order; tests expecting a
// config_error splice it in as the first key by dropping this string's leading brace.
const std::string kEmptySummary =
    "{\"enter_done\":false,\"ok\":true,\"progress_seen\":false,\"result_present\":false,\"status_seen\":false,"
    "\"view\":\"Menu\"}\n";

// Assigning through operator[] overwrites anything the caller passed for these three, so every run
// is headless, prints its summary and uses the example app.
std::map<std::string, std::string> headless(std::map<std::string, std::string> extra) {
  extra["DYX_TUI_HEADLESS"] = "1";
  extra["DYX_TUI_SMOKE_SUMMARY"] = "1";
  extra["DYX_APP_BIN"] = bin_path("example-app");
  return extra;
}

// A missing configuration file is not fatal: the run exits 0 with the empty summary and gives the
// same reason in the summary and on standard error.
TEST(Headless, DefaultConfigurationGivesTheEmptySummaryAndSaysWhy) {
  testing::TempDir dir;
  auto run = run_program(dir.str(), headless({{"DYX_TUI_NAV", "missing.yaml"}, {"DYX_TUI_TICKS", "2"}}));
  const std::string error = "reading \"missing.yaml\": No such file or directory";
  EXPECT_EQ(run.exit, 0);
  // substr(1) drops the leading brace, so config_error becomes the first member of the same
  // object.
  EXPECT_EQ(run.out, "{\"config_error\":\"reading \\\"missing.yaml\\\": No such file or directory\"," +
                         kEmptySummary.substr(1));
  EXPECT_EQ(run.err, "dyx-tui: " + error + "\n");
}

// With no ticks the named entry is never opened, so enter_done stays false although build exists
// in the demo configuration.
TEST(Headless, ZeroTicksPrintsAtOnceWithoutOpeningAnything) {
  testing::TempDir dir;
  auto run = run_program(std::string(DYX_TEST_SOURCE_DIR),
                         headless({{"DYX_TUI_TICKS", "0"}, {"DYX_TUI_HEADLESS_ENTER_ID", "build"}}));
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, kEmptySummary);
}

// Entries of the bundled demo, without its autoload entry, so that nothing but the entry under test runs.
std::string demo_entries(const testing::TempDir& dir) {
  // write returns the file's path, which callers pass as DYX_TUI_NAV; the two entries with id fail
  // run different commands, so the summary shows which one was opened.
  return dir.write("nav.yaml",
                   "menu:\n"
                   "  - {id: build, title: Build, command: '${APP_BIN} build --steps 3 --delay-ms 100'}\n"
                   "  - {id: fail, title: Failing, command: '${APP_BIN} fail'}\n"
                   "  - {id: fail, title: Second with the same id, command: '${APP_BIN} info'}\n");
}

TEST(Headless, StreamingEntryEndsInTheOutputView) {
  testing::TempDir dir;
  auto run = run_program(dir.str(), headless({{"DYX_TUI_NAV", demo_entries(dir)},
                                              {"DYX_TUI_TICKS", "15"},
                                              {"DYX_TUI_HEADLESS_ENTER_ID", "build"}}));
  EXPECT_EQ(run.exit, 0);
  // Within 15 ticks the three build steps report progress and status and end with a result in the
  // Json view.
  EXPECT_EQ(run.out,
            "{\"enter_done\":true,\"ok\":true,\"progress_seen\":true,\"result_present\":true,\"status_seen\":true,"
            "\"view\":\"Json\"}\n");
}

TEST(Headless, FailingEntryIsNotOkAndTheFirstOfTwoIdsIsOpened) {
  testing::TempDir dir;
  auto run = run_program(dir.str(), headless({{"DYX_TUI_NAV", demo_entries(dir)},
                                              {"DYX_TUI_TICKS", "10"},
                                              {"DYX_TUI_HEADLESS_ENTER_ID", "fail"}}));
  EXPECT_EQ(run.exit, 0);
  // ok is false, so the failing command of the first entry with id fail ran, not the second
  // entry's info.
  EXPECT_EQ(run.out,
            "{\"enter_done\":true,\"ok\":false,\"progress_seen\":false,\"result_present\":false,"
            "\"status_seen\":false,\"view\":\"Json\"}\n");
}

TEST(Headless, DemoConfigurationRunsItsStreamingEntry) {
  auto run = run_program(std::string(DYX_TEST_SOURCE_DIR),
                         headless({{"DYX_TUI_TICKS", "20"}, {"DYX_TUI_HEADLESS_ENTER_ID", "build"}}));
  EXPECT_EQ(run.exit, 0);
  EXPECT_NE(run.out.find("\"enter_done\":true"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"progress_seen\":true"), std::string::npos) << run.out;
  // Run in the source directory, the demo configuration is found, so unlike the fallback case
  // below nothing goes to standard error.
  EXPECT_EQ(run.err, "");
}

// The demo's autoload entry and its autoload child load in the background while the entry opened by id answers:
// their lists arrive after the answer and must leave it, and its error, on screen.
TEST(Headless, DemoAnswersSurviveTheBackgroundChildrenLists) {
  const std::pair<std::string, std::string> cases[] = {
      {"info",
       "{\"enter_done\":true,\"ok\":true,\"progress_seen\":false,\"result_present\":true,\"status_seen\":false,"
       "\"view\":\"Json\"}\n"},
      {"fail",
       "{\"enter_done\":true,\"ok\":false,\"progress_seen\":false,\"result_present\":false,\"status_seen\":false,"
       "\"view\":\"Json\"}\n"},
  };
  // One run per id; ok and result_present follow that entry's own answer, failure included.
  for (const auto& [id, summary] : cases) {
    auto run = run_program(std::string(DYX_TEST_SOURCE_DIR),
                           headless({{"DYX_TUI_TICKS", "15"}, {"DYX_TUI_HEADLESS_ENTER_ID", id}}));
    EXPECT_EQ(run.exit, 0) << id;
    EXPECT_EQ(run.out, summary) << id;
  }
}

TEST(Headless, BadConfigurationFallsBackAndSaysWhy) {
  testing::TempDir dir;
  // 10000 opening brackets nest sequences far deeper than any menu.
  std::string deep(10000, '[');
  // Anchor a lists 9 scalars and each of b to k lists the previous anchor 9 times, so k, the
  // eleventh level, would expand to 9^11, about 31 billion scalars.
  std::string bomb = "a: &a [x, x, x, x, x, x, x, x, x]\n";
  for (char c = 'b'; c <= 'k'; ++c) {
    // char(c - 1) names the previous letter's anchor.
    bomb += std::string(1, c) + ": &" + c + " [*" + char(c - 1) + ", *" + char(c - 1) + ", *" + char(c - 1) + ", *" +
            char(c - 1) + ", *" + char(c - 1) + ", *" + char(c - 1) + ", *" + char(c - 1) + ", *" + char(c - 1) +
            ", *" + char(c - 1) + "]\n";
  }
  bomb += "menu: *k\n";
  // Each text breaks the file in its own way: syntax, a repeated key, a non-boolean for
  // sequential, a 0xff byte, depth, expansion and an alias that refers to itself.
  const std::pair<const char*, std::string> cases[] = {
      {"invalid YAML", "menu: [\n"},
      {"duplicated key", "menu: []\nmenu: []\n"},
      {"wrong type", "menu:\n  - id: a\n    title: A\n    sequential: maybe\n"},
      {"invalid UTF-8", "menu:\n  - id: \xff\n    title: A\n"},
      {"deep nesting", "menu: " + deep + "\n"},
      {"alias bomb", bomb},
      {"alias cycle", "menu: &m [*m]\n"},
  };
  for (const auto& [name, text] : cases) {
    const std::string path = dir.write("nav.yaml", text);
    auto run = run_program(dir.str(), headless({{"DYX_TUI_NAV", path}, {"DYX_TUI_TICKS", "1"}}));
    EXPECT_EQ(run.exit, 0) << name;
    // The summary and standard error give the same reason.
    ASSERT_TRUE(run.err.starts_with("dyx-tui: ") && run.err.ends_with("\n")) << name << ": " << run.err;
    // The expected summary is the empty one plus config_error; substr(9, size - 10) strips the
    // 9-character "dyx-tui: " prefix and the final newline.
    Json summary = parse_json(kEmptySummary).value();
    summary["config_error"] = run.err.substr(9, run.err.size() - 10);
    EXPECT_EQ(run.out, compact_json(summary) + "\n") << name;
  }
}

TEST(Headless, NoConfigurationAnywhereWarnsAboutTheFallback) {
  testing::TempDir dir;
  auto run = run_program(dir.str(), headless({{"DYX_TUI_TICKS", "0"}}));
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.err, "[dyx-tui] Warning: using built-in fallback config at \"" + std::string(DYX_TEST_SOURCE_DIR) +
                         "/config/nav.yaml\". \n"
                         "  Provide your own .tui/main.yaml or set DYX_TUI_CONFIG_DIR to point at your YAMLs.\n");
}

// Special, huge and unreadable files in every place a file is read at start-up or for a pane: each is turned
// away at once, and nothing grows without bound.
TEST(Headless, SpecialHugeAndUnreadableFilesAreTurnedAwayQuickly) {
  testing::TempDir dir;
  // Opening a FIFO for reading blocks until a writer appears, and none ever does here.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "directory");
  // Readable, it would give a menu whose entry the run below opens.
  dir.write("huge.yaml", "menu: [{id: panel, title: Panel, widget: panel}]\n" + std::string(20 << 20, '#') + "\n");
  std::filesystem::create_symlink("loop", dir.path() / "loop");  // root cannot read it either
  const std::string panel_opened =
      "{\"enter_done\":true,\"ok\":true,\"progress_seen\":false,\"result_present\":false,\"status_seen\":false,"
      "\"view\":\"Panel\"}\n";
  // Each file is tried as the configuration itself, as a configuration's logo and as pane B of a
  // panel entry.
  for (const std::string& file : {std::string("/dev/zero"), dir.str() + "/fifo", dir.str() + "/directory", dir.str() + "/huge.yaml",
                                 dir.str() + "/loop"}) {
    SCOPED_TRACE(file);
    const std::string with_logo = dir.write("logo.yaml", "logo: " + file + "\nmenu: []\n");
    const std::string with_pane =
        dir.write("pane.yaml", "menu: [{id: panel, title: Panel, widget: panel, pane_b_yaml: " + file + "}]\n");
    // The reason after this prefix depends on the file, so only the prefix and the summary's tail
    // are checked.
    const std::string unreadable = "{\"config_error\":\"reading \\\"" + file + "\\\": ";
    const std::pair<std::string, std::string> places[] = {
        {file, kEmptySummary}, {with_logo, kEmptySummary}, {with_pane, panel_opened}};
    for (const auto& [nav, summary] : places) {
      auto run = run_program(dir.str(), headless({{"DYX_TUI_NAV", nav},
                                                  {"DYX_TUI_TICKS", "3"},
                                                  {"DYX_TUI_HEADLESS_ENTER_ID", "panel"}}));
      EXPECT_EQ(run.exit, 0) << nav;
      if (nav == file) {
        // The configuration itself cannot be read: the summary says so.
        EXPECT_TRUE(run.out.starts_with(unreadable) && run.out.ends_with("," + summary.substr(1))) << run.out;
      } else {
        EXPECT_EQ(run.out, summary) << nav;
      }
    }
  }
  // With RUSAGE_CHILDREN, ru_maxrss is the largest peak resident size among the waited-for
  // children, so the bound applies to every single run, and one that kept reading /dev/zero would
  // exceed it.
  rusage children{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 100 * 1024) << "largest resident size of a run, in KiB";
}

// Without DYX_TUI_HEADLESS the program needs a terminal; with only captured output it exits 1 with
// an "Error: " line and prints no summary.
TEST(Interactive, WithoutATerminalReportsAnErrorAndFails) {
  testing::TempDir dir;
  auto run = run_program(dir.str(), {{"DYX_TUI_NAV", dir.str() + "/missing.yaml"}});
  EXPECT_EQ(run.exit, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("Error: ")) << run.err;
}

}  // namespace
}  // namespace dyx
