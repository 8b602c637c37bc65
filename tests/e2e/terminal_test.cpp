/*
 * Drives the real dyx-tui in a 100 by 30 tmux session and checks what it draws: an empty menu's
 * layout and clean quit, scrolling that keeps the selection in view, styled markdown, a list
 * beside a stacked panel, and commands with streamed progress, lazy children and errors. Helpers
 * pick the selected row out of a plain capture, press a key until a given row is selected, and cut
 * a captured line into columns by UTF-8 lead bytes. The shell prints "exit=" with the program's
 * status once it ends, then sleeps, so the final screen can still be captured.
 */
#include "build_paths.hpp"
#include <gtest/gtest.h>

#include <thread>

#include "support/program_run.hpp"
#include "support/temp_dir.hpp"
#include "support/tmux_session.hpp"

namespace dyx {
namespace {

using namespace std::chrono_literals;
using testing::styles_before;
using testing::TmuxSession;

// The screen's selected row ("> …"), or nothing.
std::string selected_row(const std::string& screen) {
  // The first "> " on the screen is taken as the selection marker; on the last line, with no
  // newline after it, the rest of the screen is returned.
  const size_t at = screen.find("> ");
  return at == std::string::npos ? std::string() : screen.substr(at, screen.find('\n', at) - at);
}

// Presses `key` until the selected row starts with `row`, waiting for each move to be drawn: a capture taken
// before the frame would otherwise press once too often.
bool select_row(TmuxSession& session, const std::string& row, const std::string& key) {
  // At most 80 presses; a press that changes nothing drawn, such as at the end of the list, makes
  // wait_until fail and ends the search early.
  for (int i = 0; i < 80; ++i) {
    // The row before the press, against which the next frame is compared.
    const std::string before = selected_row(session.capture());
    if (before.starts_with("> " + row)) return true;
    session.send_keys({key});
    std::string screen;
    if (!session.wait_until([&](const std::string& s) { return selected_row(s) != before; }, screen)) return false;
  }
  return false;
}

// The characters of a captured line from column `from`, `count` columns wide (every glyph here is one column).
std::string columns(const std::string& line, size_t from, size_t count) {
  std::vector<std::string> glyphs;
  for (size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    // The byte length comes from the lead byte alone: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, else four; "─" (E2 94 80) is one glyph of three bytes.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    glyphs.push_back(line.substr(i, length));
    i += length;
  }
  std::string out;
  // Columns past the end of the line are dropped, so a short line gives a shorter string rather
  // than failing.
  for (size_t c = from; c < from + count && c < glyphs.size(); ++c) out += glyphs[c];
  return out;
}

std::string repeat(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

TmuxSession::Options program(const std::string& cwd, std::map<std::string, std::string> env) {
  env["DYX_APP_BIN"] = testing::bin_path("example-app");
  // After the program ends the shell reports its status and keeps the pane alive for a minute, so
  // "exit=0" and the shell's screen can be checked.
  return TmuxSession::Options{100, 30, env, cwd, "'" + testing::bin_path("dyx-tui") + "'; echo \"exit=$?\"; sleep 60"};
}

const std::string kMenuHint = "↑/↓ select • Enter open • r refresh • esc back • q quit";

TEST(Terminal, EmptyMenuScreenAndCleanQuit) {
  testing::TempDir dir;
  TmuxSession session(program(dir.str(), {{"DYX_TUI_NAV", dir.write("empty.yaml", "menu: []\n")}}));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text(kMenuHint));

  // Row 1 holds the name from column 46, row 3 is a rule across all 100 columns, row 4 opens the
  // menu box and row 29, the last, starts with the hint.
  const auto lines = session.capture_lines();
  ASSERT_GE(lines.size(), 30u);
  EXPECT_EQ(columns(lines[1], 46, 7), "dyx-tui");
  EXPECT_EQ(lines[3], repeat("─", 100));
  EXPECT_EQ(columns(lines[4], 0, 5), "┌Menu");
  EXPECT_EQ(lines[29].rfind(kMenuHint, 0), 0u) << lines[29];
  EXPECT_FALSE(session.cursor_visible());

  session.send_keys({"q"});
  ASSERT_TRUE(session.wait_for_text("exit=0"));
  // No "Menu" anywhere means the program's screen is gone after quitting.
  EXPECT_EQ(session.capture().find("Menu"), std::string::npos) << "the shell's screen is back";
  EXPECT_TRUE(session.cursor_visible());
}

TEST(Terminal, NavigationKeepsTheSelectionVisible) {
  testing::TempDir dir;
  std::string config =
      "menu:\n"
      "  - {id: tools, title: Tools, widget: header}\n"
      "  - {id: welcome, title: Welcome screen}\n"
      "  - {id: lazy, title: Lazy node, widget: lazy_items, command: '${APP_BIN} services'}\n"
      "  - {id: auto, title: Auto node, widget: autoload_items, command: '${APP_BIN} services'}\n";
  // Sixty plain entries make the list taller than the 30-row screen, so paging has to scroll it.
  for (int i = 0; i < 60; ++i) config += "  - {id: p" + std::to_string(i) + ", title: Plain " + std::to_string(i) + "}\n";
  const std::string path = dir.write("nav.yaml", config);
  TmuxSession session(program(dir.str(), {{"DYX_TUI_NAV", path}}));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Tools"));

  auto selected_row_visible = [&] {
    for (const std::string& line : session.capture_lines()) {
      // A selected row inside the box begins with its left border then "> "; finding none means
      // the selection scrolled out of view.
      if (line.rfind("│> ", 0) == 0) return true;
    }
    return false;
  };
  for (const char* key : {"Down", "Down", "NPage", "NPage", "NPage", "PPage", "Up"}) {
    session.send_keys({key});
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(selected_row_visible()) << "after " << key << "\n" << session.capture();
  }
  // Enough pages up and Home bring the selection back to the first row, Tools, so one Down reaches
  // Welcome screen.
  for (const char* key : {"PPage", "PPage", "PPage", "Home"}) session.send_keys({key});
  std::this_thread::sleep_for(200ms);
  session.send_keys({"Down"});
  ASSERT_TRUE(session.wait_for_text("> Welcome screen"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Press esc to return to the menu."));
  session.send_keys({"Escape"});
  ASSERT_TRUE(session.wait_for_text("> Welcome screen"));

  session.send_keys({"C-c"});
  std::this_thread::sleep_for(300ms);
  EXPECT_NE(session.capture().find("> Welcome screen"), std::string::npos) << "Ctrl+C does not quit";

  // Only the banner animates on an idle screen.
  const auto before = session.capture_lines();
  std::this_thread::sleep_for(1s);
  const auto after = session.capture_lines();
  ASSERT_EQ(before.size(), after.size());
  // Rows from 4 down must stay identical while the first three, the banner, must differ after a
  // second.
  for (size_t row = 4; row < before.size(); ++row) EXPECT_EQ(before[row], after[row]) << "row " << row;
  EXPECT_NE(std::vector(before.begin(), before.begin() + 3), std::vector(after.begin(), after.begin() + 3));

  session.send_keys({"q"});
  EXPECT_TRUE(session.wait_for_text("exit=0"));
}

TEST(Terminal, MarkdownEntryShowsBoldHeadingsAndColouredCode) {
  testing::TempDir dir;
  dir.write("guide.md", "# Guide\n\n```json\n{\"name\": 1}\n```\n```python\ndef f():\n    return 2\n```\n");
  const std::string path =
      dir.write("nav.yaml", "menu:\n  - {id: guide, title: Guide, widget: markdown, path: guide.md}\n");
  TmuxSession session(program(dir.str(), {{"DYX_TUI_NAV", path}}));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Guide"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Pane B — Markdown"));

  // The code shows at once; its colours follow when the highlighter's worker has them.
  std::string styled = session.capture_styled();
  // Polls up to 200 times, 50 ms apart (ten seconds), for the keyword's colour before checking all
  // the styles.
  for (int i = 0; i < 200 && styles_before(styled, "def").find("[38;2;180;142;173m") == std::string::npos; ++i) {
    std::this_thread::sleep_for(50ms);
    styled = session.capture_styled();
  }
  EXPECT_NE(styles_before(styled, "# Guide").find("\x1b[1m"), std::string::npos) << "the heading is bold";
  EXPECT_NE(styles_before(styled, "\"name\"").find("[38;2;235;203;139m"), std::string::npos) << "a theme colour";
  EXPECT_NE(styles_before(styled, "def").find("[38;2;180;142;173m"), std::string::npos) << "the keyword's colour";
  EXPECT_TRUE(session.wait_for_text("│    return 2"));
  // Here the code keeps its indentation at first and w switches to trimmed wrapping; the JSON
  // output view below starts trimmed and w brings the indentation back.
  session.send_keys({"w"});
  EXPECT_TRUE(session.wait_for_text("│return 2")) << "trimmed wrapping drops the indentation";

  session.send_keys({"q"});
  EXPECT_TRUE(session.wait_for_text("exit=0"));
}

// The list beside a stacked panel is lower than in the menu view; moving in it keeps the selection in sight.
TEST(Terminal, PanelViewListKeepsTheSelectionVisible) {
  testing::TempDir dir;
  std::string config =
      "menu:\n"
      "  - {id: pnl, title: Stacked panel, widget: panel, panel_layout: vertical,"
      " pane_a_cmd: '${APP_BIN} info', pane_b_cmd: '${APP_BIN} info'}\n";
  for (int i = 0; i < 40; ++i) config += "  - {id: e" + std::to_string(i) + ", title: Entry " + std::to_string(i) + "}\n";
  TmuxSession session(program(dir.str(), {{"DYX_TUI_NAV", dir.write("nav.yaml", config)}}));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("> Stacked panel"));
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("focus: "));
  // Focus may start on either pane; one Tab moves it to A when it is not there already.
  if (session.capture().find("focus: A") == std::string::npos) session.send_keys({"Tab"});
  ASSERT_TRUE(session.wait_for_text("focus: A"));
  // Fourteen presses from Stacked panel, the first row, land on Entry 13.
  for (int i = 0; i < 14; ++i) session.send_keys({"Down"});
  ASSERT_TRUE(session.wait_for_text("│> Entry 13")) << session.capture();
  session.send_keys({"NPage"});
  std::this_thread::sleep_for(200ms);
  EXPECT_NE(session.capture().find("│> Entry"), std::string::npos) << session.capture();
  session.send_keys({"q"});
  EXPECT_TRUE(session.wait_for_text("exit=0"));
}

TEST(Terminal, CommandsRunAndShowTheirAnswers) {
  // No DYX_TUI_NAV is set and the session runs in the source directory.
  TmuxSession session(program(std::string(DYX_TEST_SOURCE_DIR), {}));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for_text("Build"));

  // The autoload entry has its children at start-up.
  EXPECT_TRUE(session.wait_for_text("(auto-loaded)"));

  // Streaming: status line first, then progress, then the answer.
  std::string screen;
  // Home first, so that the downward search for Build starts from the top of the list.
  session.send_keys({"Home"});
  ASSERT_TRUE(select_row(session, "Build", "Down")) << session.capture();
  session.send_keys({"Enter"});
  // The first progress line may replace "Running: …" before a capture sees it: answers are drawn as they come.
  EXPECT_TRUE(session.wait_until(
      [](const std::string& s) { return s.find("Running: Build") != std::string::npos || s.find("%") != std::string::npos; },
      screen));
  EXPECT_TRUE(session.wait_until([](const std::string& s) { return s.find("%") != std::string::npos; }, screen));
  // The command's final answer may take up to 20 seconds to arrive.
  ASSERT_TRUE(session.wait_for_text("JSON Output", 20s));
  EXPECT_TRUE(session.wait_for_text("│\"ok\": true")) << "indentation is trimmed at first";
  session.send_keys({"w"});
  EXPECT_TRUE(session.wait_for_text("│  \""));
  session.send_keys({"Escape"});
  EXPECT_TRUE(session.wait_for_text(kMenuHint));

  // A lazy entry expands into children fetched from the application.
  ASSERT_TRUE(select_row(session, "▸ Services", "Down")) << session.capture();
  session.send_keys({"Enter"});
  EXPECT_TRUE(session.wait_for_text("(loaded)"));

  // A failing command shows its error in red in the output view.
  ASSERT_TRUE(select_row(session, "Failing command", "Up")) << session.capture();
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Command failed: ${APP_BIN} fail"));
  const std::string styled = session.capture_styled();
  const size_t error_at = styled.find("Command failed: ");
  ASSERT_NE(error_at, std::string::npos);
  // "\x1b[31m" is five bytes, so at least five must come before the text for the comparison to
  // read them.
  ASSERT_GE(error_at, 5u);
  EXPECT_EQ(styled.substr(error_at - 5, 5), "\x1b[31m") << "the error line is red";
  session.send_keys({"Escape"});

  session.send_keys({"q"});
  EXPECT_TRUE(session.wait_for_text("exit=0"));
}

}  // namespace
}  // namespace dyx
