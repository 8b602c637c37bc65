// Pane widgets in a real terminal: watchdog boxes, a menu inside a pane, a nested panel's focus.
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/program_session.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using testing::TmuxSession;

// A box title followed by this has the orange border (tmux may carry the colour over from the row above).
const std::string kOrangeBorder = "\x1b[38;2;255;165;0m─";

// Polls the styled screen until it holds `text`, for a few seconds at most.
bool wait_for_styled(TmuxSession& session, const std::string& text, std::string& screen) {
  for (int i = 0; i < 100; ++i) {
    screen = session.capture_styled();
    if (screen.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A menu of one watchdog entry; `keys` are its further YAML lines.
std::string one_watchdog(const std::string& title, const std::string& keys) {
  return "menu:\n  - id: w\n    title: " + title + "\n    widget: watchdog\n" + keys;
}

// The program on a configuration written into `dir`, opening its first entry.
TmuxSession::Options opening_first_entry(const testing::TempDir& dir, const std::string& config) {
  return testing::program_on_menu(dir, config);
}

TEST(PaneWidgets, WatchdogShowsLiveBoxesWithRetries) {
  testing::TempDir dir;
  TmuxSession session(opening_first_entry(dir, one_watchdog("Watch",
                                                            "    auto_restart: true\n"
                                                            "    max_retries: 1\n"
                                                            "    restart_delay_ms: 100\n"
                                                            "    commands: [\"sh -c 'echo run; exit 1'\", \"echo hello\"]\n")));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Watch"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("[panic: retries exhausted]"));
  const std::string screen = session.capture();
  for (const char* text : {"┌sh -c 'echo run; exit 1'", "│run", "│[retry 1/1 in 100ms]", "┌echo hello", "│hello",
                           "│[done]"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }
  EXPECT_NE(session.capture_styled().find("echo hello" + kOrangeBorder), std::string::npos) << "focused boxes";
}

TEST(PaneWidgets, ChildOutputCannotDriveTheTerminal) {
  testing::TempDir dir;
  TmuxSession session(opening_first_entry(
      dir, one_watchdog("Hostile",
                        "    commands:\n"
                        "      - \"printf 'before\\\\033]0;HACKED\\\\007\\\\033[2J\\\\033[5;5Hafter\\\\302\\\\233c1\\\\n'\"\n")));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Hostile"));
  const std::string title = session.pane_title();
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("[done]"));
  const std::string screen = session.capture();
  // Each sequence goes whole, the C1 one (0x9B, "c") too: none of their tails is left as text.
  EXPECT_NE(screen.find("│beforeafter1 "), std::string::npos) << screen;
  EXPECT_NE(screen.find("┌Menu"), std::string::npos) << "the screen was not cleared\n" << screen;
  EXPECT_EQ(session.pane_title(), title);
}

// Emoji sequences that tmux draws wider than we count (a ZWJ sequence with a skin tone, a thumb with one, a
// flag, a heart with VS16), a box full of them: no row loses its right border, no text spills onto the next row.
TEST(PaneWidgets, EmojiOfDisputedWidthLeaveEveryBorderInPlace) {
  testing::TempDir dir;
  std::string row;
  for (int i = 0; i < 30; ++i) row += "\U0001F9D1\U0001F3FD\u200D\U0001F4BB";
  row += "\U0001F44D\U0001F3FD\u2764\uFE0F\U0001F1EB\U0001F1F7 spill";
  dir.write("emoji.sh", "i=0; while [ $i -lt 40 ]; do echo '" + row + "'; i=$((i+1)); done\n");
  TmuxSession session(opening_first_entry(dir, one_watchdog("Emoji", "    commands: [\"sh emoji.sh\"]\n")));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Emoji"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text(" spill"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  session.send_keys({"Down"});  // the box scrolls: every row is drawn again over the last frame
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::vector<std::string> lines = session.capture_lines();
  ASSERT_EQ(lines.size(), 30u);
  int box_rows = 0;
  for (const std::string& line : lines) {
    if (!line.starts_with("│")) continue;
    ++box_rows;
    EXPECT_TRUE(line.ends_with("│")) << line;
  }
  EXPECT_GE(box_rows, 20) << session.capture();
  EXPECT_TRUE(lines.back().starts_with("focus: ")) << session.capture();
}

TEST(PaneWidgets, MenuInAPaneOpensANestedPanelWhoseFocusTabMoves) {
  testing::TempDir dir;
  dir.write("menu.yaml",
            "type: menu\n"
            "config:\n"
            "  menu:\n"
            "    - {id: info, title: Info, command: '${APP_BIN} info'}\n"
            "    - {id: split, title: Split, widget: panel, pane_a_cmd: '${APP_BIN} info',\n"
            "       pane_b_cmd: '${APP_BIN} status'}\n");
  TmuxSession session(opening_first_entry(dir,
                                          "menu:\n"
                                          "  - {id: p, title: Panel, widget: panel, pane_b_yaml: menu.yaml}\n"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Panel"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("┌Pane B — Menu"));
  EXPECT_NE(session.capture().find("│  Split [panel]"), std::string::npos);

  session.send_keys({"Down", "Enter"});
  ASSERT_TRUE(session.wait_for_text("\"healthy\""));
  std::string styled = session.capture_styled();
  EXPECT_NE(styled.find("Pane B.A" + kOrangeBorder), std::string::npos) << styled;
  EXPECT_EQ(styled.find("Pane B.B" + kOrangeBorder), std::string::npos);

  session.send_keys({"Tab"});
  ASSERT_TRUE(wait_for_styled(session, "Pane B.B" + kOrangeBorder, styled)) << styled;
  EXPECT_EQ(styled.find("Pane B.A" + kOrangeBorder), std::string::npos);
}

}  // namespace
}  // namespace dyx
