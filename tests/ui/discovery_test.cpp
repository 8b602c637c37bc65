/*
 * Tests where configuration discovery looks and in what order. A given path or DYX_TUI_NAV is the
 * only place tried. Otherwise the order is DYX_TUI_CONFIG_DIR, the working directory's .tui then
 * config, the user config directory, and finally the bundled fallback with a warning. Each test
 * runs in a fresh temporary directory made the working directory. It checks the header read, the
 * error, and the DYX_TUI_CONFIG_DIR value discovery leaves behind.
 */
#include "build_paths.hpp"
#include "ui/discovery.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace dyx::ui {
namespace {

// A minimal valid configuration whose header names the file it came from, so a test can tell which
// candidate was read.
std::string config_titled(const std::string& header) {
  return "header: " + header + "\nmenu:\n  - id: a\n    title: A\n";
}

// Discovery records the chosen directory in DYX_TUI_CONFIG_DIR; nullopt means it left the variable
// unset.
std::optional<std::string> config_dir() {
  const char* value = std::getenv("DYX_TUI_CONFIG_DIR");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

class Discovery : public ::testing::Test {
 protected:
  // Clearing both variables and pointing XDG_CONFIG_HOME into the temporary directory keeps the
  // user's own settings out of the search. The chdir makes relative paths resolve there.
  void SetUp() override {
    env.unset("DYX_TUI_NAV");
    env.unset("DYX_TUI_CONFIG_DIR");
    env.set("XDG_CONFIG_HOME", dir.str() + "/xdg");
    env.chdir(dir.path());
  }

  // Runs discovery and returns what it wrote to standard error.
  std::string discover(Result<model::AppConfig>& out, const std::optional<std::string>& nav_path = std::nullopt) {
    ::testing::internal::CaptureStderr();
    out = discover_config(nav_path).config;
    return ::testing::internal::GetCapturedStderr();
  }

  testing::TempDir dir;
  testing::ScopedEnv env;
};

TEST_F(Discovery, NavVariableIsTheOnlyPlaceLooked) {
  dir.write("config/nav.yaml", config_titled("local"));
  env.set("DYX_TUI_NAV", dir.str() + "/missing.yaml");
  Result<model::AppConfig> config = fail("unset");
  EXPECT_EQ(discover(config), "");
  ASSERT_FALSE(config);
  // The missing file is reported even though config/nav.yaml exists, because no other place is
  // tried.
  EXPECT_EQ(config.error(), "reading \"" + dir.str() + "/missing.yaml\": No such file or directory");
}

TEST_F(Discovery, NavVariableSetsTheConfigDirectoryBeforeParsing) {
  dir.write("cfg/nav.yaml", "menu: [");
  env.set("DYX_TUI_NAV", "cfg/nav.yaml");
  Result<model::AppConfig> config = fail("unset");
  discover(config);
  ASSERT_FALSE(config);
  // The directory is set from the relative path even though parsing failed.
  EXPECT_EQ(config.error(), "cfg/nav.yaml:1:1: error: end of sequence flow not found");
  EXPECT_EQ(config_dir(), "cfg");

  dir.write("bare.yaml", config_titled("bare"));
  env.set("DYX_TUI_NAV", "bare.yaml");
  discover(config);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->header, "bare");
  // A file with no directory part leaves the variable set to an empty string.
  EXPECT_EQ(config_dir(), "");
}

TEST_F(Discovery, GivenPathStandsForTheNavVariableAndWins) {
  dir.write("given/nav.yaml", config_titled("given"));
  dir.write("config/nav.yaml", config_titled("local"));
  Result<model::AppConfig> config = fail("unset");
  // Once with DYX_TUI_NAV unset and once naming a missing file: the given path is used either way.
  for (const char* variable : {"", "missing.yaml"}) {
    if (*variable) env.set("DYX_TUI_NAV", variable);
    EXPECT_EQ(discover(config, "given/nav.yaml"), "");
    ASSERT_TRUE(config) << variable;
    EXPECT_EQ(config->header, "given");
    EXPECT_EQ(config_dir(), "given");
  }
  // A missing given path fails outright rather than falling back.
  discover(config, "missing.yaml");
  ASSERT_FALSE(config);
  EXPECT_EQ(config.error(), "reading \"missing.yaml\": No such file or directory");
}

TEST_F(Discovery, ConfigDirPrefersMainOverNav) {
  dir.write("d/main.yaml", config_titled("main"));
  dir.write("d/nav.yaml", config_titled("nav"));
  env.set("DYX_TUI_CONFIG_DIR", dir.str() + "/d");
  Result<model::AppConfig> config = fail("unset");
  discover(config);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->header, "main");

  std::filesystem::remove(dir.path() / "d/main.yaml");
  discover(config);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->header, "nav");
}

TEST_F(Discovery, InvalidMainEndsTheSearchButNonUtf8MainIsSkipped) {
  dir.write("d/main.yaml", "menu: {");
  dir.write("d/nav.yaml", config_titled("nav"));
  env.set("DYX_TUI_CONFIG_DIR", dir.str() + "/d");
  Result<model::AppConfig> config = fail("unset");
  discover(config);
  ASSERT_FALSE(config);
  EXPECT_EQ(config.error(), "d/main.yaml:1:1: error: end of map flow not found");

  // A main.yaml that is not UTF-8 is passed over and the nav.yaml beside it is read, whereas a
  // malformed one ended the search.
  dir.write("d/main.yaml", "header: \xff\xfe\nmenu: []\n");
  discover(config);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->header, "nav");
}

TEST_F(Discovery, EmptyConfigDirFallsThroughToWorkingDirectory) {
  dir.write("empty/placeholder", "");
  dir.write(".tui/nav.yaml", config_titled("dot-tui"));
  dir.write("config/nav.yaml", config_titled("config"));
  env.set("DYX_TUI_CONFIG_DIR", dir.str() + "/empty");
  Result<model::AppConfig> config = fail("unset");
  discover(config);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->header, "dot-tui");
  EXPECT_EQ(config_dir(), dir.str() + "/.tui");
}

TEST_F(Discovery, UserConfigDirComesAfterTheWorkingDirectory) {
  dir.write("xdg/dyx-tui/main.yaml", config_titled("xdg main"));
  dir.write("xdg/dyx-tui/nav.yaml", config_titled("xdg nav"));
  dir.write("home/.config/dyx-tui/nav.yaml", config_titled("home"));
  env.set("HOME", dir.str() + "/home");
  Result<model::AppConfig> config = fail("unset");
  EXPECT_EQ(discover(config), "");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->header, "xdg main");
  EXPECT_EQ(config_dir(), dir.str() + "/xdg/dyx-tui");

  env.unset("XDG_CONFIG_HOME");
  // Discovery set DYX_TUI_CONFIG_DIR on the previous run, so it is cleared again or that directory
  // would be found first.
  env.unset("DYX_TUI_CONFIG_DIR");
  discover(config);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->header, "home");

  dir.write("config/nav.yaml", config_titled("config"));
  env.unset("DYX_TUI_CONFIG_DIR");
  discover(config);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->header, "config");
}

TEST_F(Discovery, FallbackWarnsBeforeReading) {
  Result<model::AppConfig> config = fail("unset");
  const std::string warning = discover(config);
  // The fallback lives in the source tree, whose path comes from build_paths.hpp.
  const std::string fallback = std::string(DYX_TEST_SOURCE_DIR) + "/config/nav.yaml";
  EXPECT_EQ(warning, "[dyx-tui] Warning: using built-in fallback config at \"" + fallback +
                         "\". \n  Provide your own .tui/main.yaml or set DYX_TUI_CONFIG_DIR to point at your YAMLs.\n");
  EXPECT_TRUE(config) << "the bundled demo configuration reads";
  // Reading the fallback leaves DYX_TUI_CONFIG_DIR unset.
  EXPECT_EQ(config_dir(), std::nullopt);
}

}  // namespace
}  // namespace dyx::ui
