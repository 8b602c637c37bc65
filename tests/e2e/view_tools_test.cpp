// Search, filter, copy and the mouse wheel in a real terminal, as a user meets them.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/program_session.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using testing::TmuxSession;
using namespace std::chrono_literals;

// A menu of "Numbers", whose command answers {"items": [0, 1, …, 49999]}, pretty-printed one number a line,
// and two plain entries.
struct NumbersSetup {
  testing::TempDir dir;

  NumbersSetup() {
    dir.write("numbers.sh", "#!/bin/sh\nprintf '{\"items\": ['\nseq -s, 0 49999 | tr -d '\\n'\nprintf ']}\\n'\n");
    std::filesystem::permissions(dir.str() + "/numbers.sh", std::filesystem::perms::owner_all);
  }

  TmuxSession::Options session() const {
    const std::string menu = "menu:\n  - {id: n, title: Numbers, command: \"" + dir.str() +
                             "/numbers.sh\"}\n  - {id: a, title: Alpha}\n  - {id: b, title: Beta}\n";
    return testing::program_on_menu(dir, menu);
  }
};

// The answer shown in the output view.
void open_numbers(TmuxSession& session) {
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Numbers"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("\"items\": [")) << session.capture();
}

TEST(ViewTools, SearchJumpsToTheMatchWrapsAroundAndRecallsTheLastQuery) {
  NumbersSetup setup;
  TmuxSession session(setup.session());
  open_numbers(session);
  session.send_keys({"/", "39998,", "Enter"});
  ASSERT_TRUE(session.wait_for_text("match 1 of 1")) << session.capture();
  EXPECT_NE(session.capture().find("39998,"), std::string::npos) << session.capture();
  EXPECT_EQ(session.capture().find("\"items\""), std::string::npos) << "the view left the top";

  // The prompt opens empty, over the box's bottom border; ↑ brings the last query back.
  session.send_keys({"/"});
  ASSERT_TRUE(session.wait_for_text("└/ ─")) << session.capture();
  session.send_keys({"Up"});
  ASSERT_TRUE(session.wait_for_text("└/39998, ─")) << session.capture();
  session.send_keys({"Escape"});
  std::string screen;
  ASSERT_TRUE(session.wait_until([](const std::string& s) { return s.find("└/") == std::string::npos; }, screen))
      << screen;

  // From the top again: N before the first of fifteen matches wraps to the last.
  // A search starts from the top row as drawn: the view is back at its top first.
  session.send_keys({"Home"});
  ASSERT_TRUE(session.wait_for_text("\"items\": [")) << session.capture();
  session.send_keys({"/", "4999", "Enter"});
  ASSERT_TRUE(session.wait_for_text("match 1 of 15")) << session.capture();
  session.send_keys({"N"});
  ASSERT_TRUE(session.wait_for_text("match 15 of 15")) << session.capture();
  EXPECT_NE(session.capture().find("49999"), std::string::npos) << session.capture();
  session.send_keys({"n"});
  ASSERT_TRUE(session.wait_for_text("match 1 of 15")) << session.capture();
}

TEST(ViewTools, MenuFilterKeepsMatchingRowsUntilEscWhichKeepsTheSelection) {
  NumbersSetup setup;
  TmuxSession session(setup.session());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Numbers"));
  session.send_keys({"/", "et"});
  std::string screen;
  ASSERT_TRUE(session.wait_until(
      [](const std::string& s) { return s.find("> Beta") != std::string::npos && s.find("Alpha") == std::string::npos; },
      screen))
      << screen;
  EXPECT_EQ(screen.find("Numbers"), std::string::npos) << screen;
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Menu /et")) << session.capture();
  // Esc clears the filter and keeps the selected entry selected.
  session.send_keys({"Escape"});
  ASSERT_TRUE(session.wait_until(
      [](const std::string& s) { return s.find("Alpha") != std::string::npos && s.find("Numbers") != std::string::npos; },
      screen))
      << screen;
  EXPECT_NE(screen.find("> Beta"), std::string::npos) << screen;

  // The arrows move the selection while the filter is typed, one drawn row at a time.
  session.send_keys({"/", "a"});
  ASSERT_TRUE(session.wait_until(
      [](const std::string& s) { return s.find("> Alpha") != std::string::npos && s.find("Numbers") == std::string::npos; },
      screen))
      << screen;
  session.send_keys({"Down"});
  ASSERT_TRUE(session.wait_for_text("> Beta")) << session.capture();
  session.send_keys({"Up"});
  ASSERT_TRUE(session.wait_for_text("> Alpha")) << session.capture();
  session.send_keys({"Escape"});
  ASSERT_TRUE(session.wait_until(
      [](const std::string& s) { return s.find("> Alpha") != std::string::npos && s.find("Numbers") != std::string::npos; },
      screen))
      << screen;
}

TEST(ViewTools, CopyPutsTheAnswerInTheTerminalsClipboard) {
  NumbersSetup setup;
  TmuxSession session(setup.session());
  session.tmux({"set-option", "-s", "set-clipboard", "on"});
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Numbers"));
  // About 390 KB of pretty JSON: within what a clipboard request may carry.
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("\"items\": [")) << session.capture();
  session.send_keys({"y"});
  ASSERT_TRUE(session.wait_for_text("Sent ")) << session.capture();
  const std::string buffer = session.tmux({"show-buffer"});
  EXPECT_EQ(buffer.rfind("{\n  \"items\": [\n    0,\n", 0), 0u) << buffer.substr(0, 80);
  EXPECT_NE(buffer.find("    49999\n  ]\n}"), std::string::npos);
}

TEST(ViewTools, WheelScrollsTheOutputView) {
  NumbersSetup setup;
  TmuxSession session(setup.session());
  open_numbers(session);
  session.send_mouse(65, 9, 9);
  std::string screen;
  ASSERT_TRUE(session.wait_until([](const std::string& s) { return s.find("\"items\"") == std::string::npos; },
                                 screen))
      << screen;
}

}  // namespace
}  // namespace dyx
