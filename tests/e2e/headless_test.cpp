#include "build_paths.hpp"
#include <gtest/gtest.h>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"

namespace dyx {
namespace {

using testing::bin_path;
using testing::run_program;

const std::string kEmptySummary =
    "{\"enter_done\":false,\"ok\":true,\"progress_seen\":false,\"result_present\":false,\"status_seen\":false,"
    "\"view\":\"Menu\"}\n";

std::map<std::string, std::string> headless(std::map<std::string, std::string> extra) {
  extra["DYX_TUI_HEADLESS"] = "1";
  extra["DYX_TUI_SMOKE_SUMMARY"] = "1";
  extra["DYX_APP_BIN"] = bin_path("example-app");
  return extra;
}

TEST(Headless, DefaultConfigurationGivesTheEmptySummary) {
  testing::TempDir dir;
  auto run = run_program(dir.str(), headless({{"DYX_TUI_NAV", dir.str() + "/missing.yaml"}, {"DYX_TUI_TICKS", "2"}}));
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, kEmptySummary);
  EXPECT_EQ(run.err, "");
}

TEST(Headless, ZeroTicksPrintsAtOnceWithoutOpeningAnything) {
  testing::TempDir dir;
  auto run = run_program(std::string(DYX_TEST_SOURCE_DIR),
                         headless({{"DYX_TUI_TICKS", "0"}, {"DYX_TUI_HEADLESS_ENTER_ID", "build"}}));
  EXPECT_EQ(run.exit, 0);
  EXPECT_EQ(run.out, kEmptySummary);
}

// Entries of the bundled demo, without its autoload entry: an arriving children list clears the output view's
// error and text, which would race the entry under test.
std::string demo_entries(const testing::TempDir& dir) {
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
  EXPECT_EQ(run.err, "");
}

TEST(Headless, BadConfigurationFallsBackSilently) {
  testing::TempDir dir;
  std::string deep(10000, '[');
  std::string bomb = "a: &a [x, x, x, x, x, x, x, x, x]\n";
  for (char c = 'b'; c <= 'k'; ++c) {
    bomb += std::string(1, c) + ": &" + c + " [*" + char(c - 1) + ", *" + char(c - 1) + ", *" + char(c - 1) + ", *" +
            char(c - 1) + ", *" + char(c - 1) + ", *" + char(c - 1) + ", *" + char(c - 1) + ", *" + char(c - 1) +
            ", *" + char(c - 1) + "]\n";
  }
  bomb += "menu: *k\n";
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
    EXPECT_EQ(run.out, kEmptySummary) << name;
    EXPECT_EQ(run.err, "") << name;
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

TEST(Interactive, WithoutATerminalReportsAnErrorAndFails) {
  testing::TempDir dir;
  auto run = run_program(dir.str(), {{"DYX_TUI_NAV", dir.str() + "/missing.yaml"}});
  EXPECT_EQ(run.exit, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("Error: ")) << run.err;
}

}  // namespace
}  // namespace dyx
