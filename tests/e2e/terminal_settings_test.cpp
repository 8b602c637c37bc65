#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <regex>

#include "support/program_run.hpp"
#include "support/program_session.hpp"
#include "support/temp_dir.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using testing::TmuxSession;

// The bundled demo: orange borders, a coloured banner and hints.
TmuxSession::Options demo(std::map<std::string, std::string> env) {
  env["DYX_APP_BIN"] = testing::bin_path("example-app");
  return TmuxSession::Options{100, 30, env, DYX_TEST_SOURCE_DIR, "'" + testing::bin_path("dyx-tui") + "'; sleep 60"};
}

// An SGR sequence that sets a colour (the defaults 39 and 49 do not count), in tmux's rendering of the screen.
bool has_colour(const std::string& styled) {
  static const std::regex colour("\x1b\\[([0-9]*;)*(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9]*)*m");
  return std::regex_search(styled, colour);
}

TEST(TerminalSettings, NoColorKeepsBoldAndLayoutButNoColour) {
  struct Case {
    std::map<std::string, std::string> env;
    bool coloured;
  };
  const std::vector<Case> cases = {{{}, true}, {{{"NO_COLOR", ""}}, true}, {{{"NO_COLOR", "1"}}, false}};
  for (const Case& c : cases) {
    TmuxSession session(demo(c.env));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_text("q quit"));
    const std::string styled = session.capture_styled();
    EXPECT_EQ(has_colour(styled), c.coloured) << styled;
    EXPECT_NE(styled.find("\x1b[1m"), std::string::npos) << "bold stays";
    EXPECT_NE(session.capture().find("┌Menu"), std::string::npos);
  }
}

// Without colours an error line is marked, so it differs from output: in the output view and in a pane.
TEST(TerminalSettings, NoColorMarksErrorLines) {
  struct Case {
    const char* no_color;
    std::string entry;  // YAML lines of one menu entry titled "Broken"
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"1", "    command: \"${APP_BIN} fail\"\n", "│! Command failed: ${APP_BIN} fail"},
      {"1", "    widget: panel\n    pane_b_cmd: \"${APP_BIN} fail\"\n", "┐! Command failed: ${APP_BIN} fail"},
      {"", "    command: \"${APP_BIN} fail\"\n", "│Command failed: ${APP_BIN} fail"},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    TmuxSession::Options options = testing::program_on_menu(dir, "menu:\n  - id: b\n    title: Broken\n" + c.entry);
    options.env["NO_COLOR"] = c.no_color;
    TmuxSession session(options);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_text("> Broken"));
    session.send_keys({"Enter"});
    EXPECT_TRUE(session.wait_for_text(c.shown)) << c.shown << "\n" << session.capture();
  }
}

TEST(TerminalSettings, MouseReportingCanStayOff) {
  struct Case {
    const char* value;
    std::string sgr_flag;
  };
  for (const Case& c : {Case{nullptr, "1"}, Case{"1", "1"}, Case{"0", "0"}, Case{"off", "0"}}) {
    std::map<std::string, std::string> env;
    if (c.value) env["DYX_TUI_MOUSE"] = c.value;
    TmuxSession session(demo(env));
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.wait_for_text("q quit"));
    EXPECT_EQ(session.format("#{mouse_sgr_flag}#{mouse_any_flag}"), c.sgr_flag + c.sgr_flag)
        << (c.value ? c.value : "<unset>");
  }
}

}  // namespace
}  // namespace dyx
