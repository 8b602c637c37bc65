#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <regex>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"

namespace dyx {
namespace {

using testing::run_program;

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
  auto help = run_program(dir.str(), env, {"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_EQ(help.out.rfind("Usage: dyx-tui", 0), 0u) << help.out;
  EXPECT_EQ(help.out.find("\"view\""), std::string::npos);
  EXPECT_EQ(help.err, "");

  auto version = run_program(dir.str(), env, {"--version"});
  EXPECT_EQ(version.exit, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("dyx-tui [0-9.]+\n"))) << version.out;
  EXPECT_EQ(version.err, "");
}

TEST(Flags, ConfigFlagWinsOverTheVariableAndUnknownArgumentsOnlyWarn) {
  testing::TempDir dir;
  const std::string nav = dir.write("menu.yaml", "menu:\n  - {id: info, title: Info, command: '${APP_BIN} info'}\n");
  const auto env = headless({{"DYX_TUI_NAV", dir.str() + "/missing.yaml"}, {"DYX_TUI_HEADLESS_ENTER_ID", "info"}});
  const std::string opened =
      "{\"enter_done\":true,\"ok\":true,\"progress_seen\":false,\"result_present\":true,\"status_seen\":false,"
      "\"view\":\"Json\"}\n";

  auto configured = run_program(dir.str(), env, {"--config", nav});
  EXPECT_EQ(configured.exit, 0);
  EXPECT_EQ(configured.out, opened);
  EXPECT_EQ(configured.err, "");

  auto warned = run_program(dir.str(), env, {"-v", "--config=" + nav, "extra"});
  EXPECT_EQ(warned.exit, 0);
  EXPECT_EQ(warned.out, opened);
  EXPECT_EQ(warned.err, "dyx-tui: ignoring unknown arguments: \"-v\" \"extra\" (see dyx-tui --help)\n");
}

}  // namespace
}  // namespace dyx
