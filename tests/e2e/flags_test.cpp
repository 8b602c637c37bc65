/*
 * These tests check command-line flags by running the program directly, without a terminal. They
 * cover --help and --version, --config taking precedence over DYX_TUI_NAV, warnings for unknown
 * arguments, and the debug log set by --log-file or DYX_TUI_LOG. headless() adds the environment
 * for a run that ends after three ticks and prints a one-line JSON summary.
 */
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"

namespace dyx {
namespace {

using testing::run_program;

// The map is taken by value and filled in; any of these keys passed in is overwritten.
std::map<std::string, std::string> headless(std::map<std::string, std::string> extra) {
  extra["DYX_TUI_HEADLESS"] = "1";
  extra["DYX_TUI_SMOKE_SUMMARY"] = "1";
  extra["DYX_TUI_TICKS"] = "3";
  extra["DYX_APP_BIN"] = testing::bin_path("example-app");
  return extra;
}

TEST(Flags, HelpAndVersionPrintAndEndWithoutStarting) {
  testing::TempDir dir;
  // Headless with a summary: a program that started anyway would print it.
  const auto env = headless({{"DYX_TUI_NAV", dir.str() + "/missing.yaml"}});
  // DYX_TUI_NAV names a missing file, so only a program that never started would produce no
  // summary.
  auto help = run_program(dir.str(), env, {"--help"});
  EXPECT_EQ(help.exit, 0);
  // rfind from position 0 tests that the output begins with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: dyx-tui", 0), 0u) << help.out;
  EXPECT_EQ(help.out.find("\"view\""), std::string::npos);
  EXPECT_EQ(help.err, "");

  auto version = run_program(dir.str(), env, {"--version"});
  EXPECT_EQ(version.exit, 0);
  // regex_match needs the whole output to be one version line.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("dyx-tui [0-9.]+\n"))) << version.out;
  EXPECT_EQ(version.err, "");
}

TEST(Flags, ConfigFlagWinsOverTheVariableAndUnknownArgumentsOnlyWarn) {
  testing::TempDir dir;
  const std::string nav = dir.write("menu.yaml", "menu:\n  - {id: info, title: Info, command: '${APP_BIN} info'}\n");
  // Pressing Enter on "info" ends in the Json view with a result. That can only happen if the file
  // given by --config was read and not the missing one named by the variable.
  const auto env = headless({{"DYX_TUI_NAV", dir.str() + "/missing.yaml"}, {"DYX_TUI_HEADLESS_ENTER_ID", "info"}});
  const std::string opened =
      "{\"enter_done\":true,\"ok\":true,\"progress_seen\":false,\"result_present\":true,\"status_seen\":false,"
      "\"view\":\"Json\"}\n";

  auto configured = run_program(dir.str(), env, {"--config", nav});
  EXPECT_EQ(configured.exit, 0);
  EXPECT_EQ(configured.out, opened);
  EXPECT_EQ(configured.err, "");

  // The "=" form of --config is accepted, while "-v" and "extra" are both named in the warning, in
  // their given order.
  auto warned = run_program(dir.str(), env, {"-v", "--config=" + nav, "extra"});
  EXPECT_EQ(warned.exit, 0);
  EXPECT_EQ(warned.out, opened);
  EXPECT_EQ(warned.err, "dyx-tui: ignoring unknown arguments: \"-v\" \"extra\" (see dyx-tui --help)\n");
}

// A log that cannot be opened costs one line at start-up, not the run; without a path it is a usage error.
TEST(Flags, TheDebugLogIsOptionalAndItsFailureOnlyWarns) {
  testing::TempDir dir;
  const std::string nav = dir.write("menu.yaml", "menu:\n  - {id: info, title: Info, command: '${APP_BIN} info'}\n");
  const auto env = headless({{"DYX_TUI_NAV", nav}, {"DYX_TUI_HEADLESS_ENTER_ID", "info"}});

  // A directory given as the log path fails with one line on standard error, and the run still
  // ends ok.
  auto unwritable = run_program(dir.str(), env, {"--log-file", dir.str()});
  EXPECT_EQ(unwritable.exit, 0);
  EXPECT_NE(unwritable.out.find("\"ok\":true"), std::string::npos) << unwritable.out;
  EXPECT_EQ(unwritable.err, "dyx-tui: cannot write the log file \"" + dir.str() + "\": not a regular file\n");

  // --log-file as the last argument has no value, so this is a usage error with exit 2.
  auto missing = run_program(dir.str(), env, {"--log-file"});
  EXPECT_EQ(missing.exit, 2);
  EXPECT_EQ(missing.err, "--log-file needs a path\n");

  auto by_variable = run_program(dir.str(), headless({{"DYX_TUI_NAV", nav}, {"DYX_TUI_HEADLESS_ENTER_ID", "info"},
                                                      {"DYX_TUI_LOG", dir.str() + "/debug.log"}}));
  EXPECT_EQ(by_variable.exit, 0);
  EXPECT_EQ(by_variable.err, "");
  std::ifstream in(dir.str() + "/debug.log");
  const std::string log(std::istreambuf_iterator<char>(in), {});
  for (const char* line : {"configuration found: ", "configuration read: 1 top-level entries",
                           "started (entry \"Info\"): ${APP_BIN} info", "ended: exit status 0 after ",
                           "quitting: the headless run is over after 3 turns"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

}  // namespace
}  // namespace dyx
