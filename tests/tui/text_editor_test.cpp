/*
 * Drives TextEditor with key scripts, pastes and renders, then checks its lines, cursor row and
 * column, joined text and drawn cells. play maps keys parsed by key_script to editor calls, the
 * way the form binds them. cursor_col counts bytes of the line, so "héllo" ends at 6. Up and down
 * keep a display column instead: from column 3 of "abcdef", up lands at byte 3 of "日本語", the start
 * of 本, which covers display columns 2 and 3. draw renders into a buffer and records every
 * Reversed cell, the one that shows the cursor.
 */
#include "tui/text_editor.hpp"

#include <gtest/gtest.h>

#include "support/key_script.hpp"

#include <string>
#include <vector>

namespace dyx::tui {
namespace {

using Kind = KeyCode::Kind;
using Lines = std::vector<std::string>;

// The keys as the form's editor binds them.
void play(TextEditor& editor, std::string_view script) {
  for (const KeyCode key : testing::key_script(script)) {
    switch (key.kind) {
      case Kind::Char: editor.type(key.ch); break;
      case Kind::Backspace: editor.backspace(); break;
      case Kind::Enter: editor.new_line(); break;
      case Kind::Left: editor.left(); break;
      case Kind::Right: editor.right(); break;
      case Kind::Up: editor.up(); break;
      case Kind::Down: editor.down(); break;
      case Kind::Home: editor.line_start(); break;
      case Kind::End: editor.line_end(); break;
      // Any other key, such as Tab, leaves the editor untouched.
      default: break;
    }
  }
}

TEST(TextEditor, EditsLinesAroundTheCursor) {
  struct Case {
    std::string name;
    Lines start;
    std::string script;
    Lines lines;
    size_t row, col;
  };
  // Each case starts with the cursor at row 0, byte 0 of the start lines. An empty start still
  // gives one line to type into.
  const std::vector<Case> cases = {
      {"typing into nothing", {}, "héllo", {"héllo"}, 0, 6},
      {"typing at the cursor", {"ac"}, "{R}b", {"abc"}, 0, 2},
      {"enter splits the line", {"abcd"}, "{R}{R}{CR}", {"ab", "cd"}, 1, 0},
      {"enter at the end adds a line", {"ab"}, "{R}{R}{CR}x", {"ab", "x"}, 1, 1},
      {"backspace removes a character", {"abc"}, "{R}{R}{BS}", {"ac"}, 0, 1},
      {"backspace at the start joins lines", {"ab", "cd"}, "{D}{BS}", {"abcd"}, 0, 2},
      {"backspace at the very start does nothing", {"ab"}, "{BS}", {"ab"}, 0, 0},
      {"left wraps to the line above", {"ab", "cd"}, "{D}{L}", {"ab", "cd"}, 0, 2},
      {"right wraps to the line below", {"ab", "cd"}, "{R}{R}{R}", {"ab", "cd"}, 1, 0},
      {"right stops at the end", {"a"}, "{R}{R}{R}", {"a"}, 0, 1},
      {"up keeps the column", {"abcdef", "xyz"}, "{D}{R}{R}{U}", {"abcdef", "xyz"}, 0, 2},
      {"down clamps to a shorter line", {"abcdef", "xy"}, "{R}{R}{R}{R}{D}", {"abcdef", "xy"}, 1, 2},
      {"up at the top stays", {"ab"}, "{R}{U}", {"ab"}, 0, 1},
      {"a wide character is one step", {"日本"}, "{R}{BS}", {"本"}, 0, 0},
      {"columns count display width", {"日本語", "abcdef"}, "{D}{R}{R}{R}{U}", {"日本語", "abcdef"}, 0, 3},
      {"a combined grapheme is one step", {"e\u0301x"}, "{R}{BS}", {"x"}, 0, 0},
      {"ignored keys", {"ab"}, "{TAB}", {"ab"}, 0, 0},
      {"end goes to the end of the line", {"abc", "d"}, "{END}", {"abc", "d"}, 0, 3},
      {"home goes to its start", {"ab", "cd"}, "{D}{R}{HOME}", {"ab", "cd"}, 1, 0},
      {"home and end stay on the line", {"ab", "cdef"}, "{D}{END}{HOME}x{END}y", {"ab", "xcdefy"}, 1, 6},
      {"end after a wide character", {"日本"}, "{END}", {"日本"}, 0, 6},
  };
  // A fresh editor for each case keeps cursors and lines from carrying over.
  for (const Case& c : cases) {
    TextEditor editor(c.start);
    play(editor, c.script);
    EXPECT_EQ(editor.lines(), c.lines) << c.name;
    EXPECT_EQ(editor.cursor_row(), c.row) << c.name;
    EXPECT_EQ(editor.cursor_col(), c.col) << c.name;
  }
}

TEST(TextEditor, ControlCharactersAreNotTyped) {
  TextEditor editor;
  // Escape, bell, delete, a C1 control and a lone surrogate are all dropped, so nothing is
  // inserted.
  for (char32_t c : {U'\x1b', U'\x07', U'\x7f', U'\u009b', char32_t(0xD800)}) editor.type(c);
  EXPECT_EQ(editor.text(), "");
}

TEST(TextEditor, APasteGoesInAtTheCursorWithItsLineBreaks) {
  struct Case {
    std::string name;
    std::string pasted;
    Lines lines;
    size_t row, col;
  };
  // Each paste goes in at byte 2 of "abcd". Both "\r\n" and a lone "\r" break lines, and the text
  // after the cursor moves to the last pasted line. Escape and bell are dropped and the tab
  // becomes a space, so "[2J X" goes in and the cursor ends at byte 2 + 5 = 7.
  const std::vector<Case> cases = {
      {"one line", "XY", {"abXYcd", "z"}, 0, 4},
      {"several lines", "X\r\nY\rZ", {"abX", "Y", "Zcd", "z"}, 2, 1},
      {"ending in a break", "X\n", {"abX", "cd", "z"}, 1, 0},
      {"cleaned", "\x1b[2J\tX\x07", {"ab[2J X" "cd", "z"}, 0, 7},
  };
  for (const Case& c : cases) {
    TextEditor editor({"abcd", "z"});
    play(editor, "{R}{R}");
    editor.paste(c.pasted);
    EXPECT_EQ(editor.lines(), c.lines) << c.name;
    EXPECT_EQ(editor.cursor_row(), c.row) << c.name;
    EXPECT_EQ(editor.cursor_col(), c.col) << c.name;
  }
}

TEST(TextEditor, TextEndIsTheEndOfTheLastLine) {
  // An empty editor ends at (0, 0), a trailing empty line at its start, and "日本" at byte 6.
  const std::pair<Lines, std::pair<size_t, size_t>> cases[] = {
      {{}, {0, 0}}, {{"ab"}, {0, 2}}, {{"ab", "cde"}, {1, 3}}, {{"ab", ""}, {1, 0}}, {{"日本"}, {0, 6}},
  };
  for (const auto& [lines, cursor] : cases) {
    TextEditor editor(lines);
    editor.text_end();
    EXPECT_EQ(std::pair(editor.cursor_row(), editor.cursor_col()), cursor) << editor.text();
  }
}

TEST(TextEditor, TextJoinsLinesWithLineFeeds) {
  TextEditor editor({"a", "", "b"});
  EXPECT_EQ(editor.text(), "a\n\nb");
}

struct Drawn {
  Lines rows;
  std::vector<std::pair<uint16_t, uint16_t>> reversed;
};

// Cells are scanned row by row, left to right, so front() of reversed is the topmost, leftmost
// reversed cell.
Drawn draw(TextEditor& editor, uint16_t width, uint16_t height) {
  Buffer buf(Rect{0, 0, width, height});
  editor.render(buf.area(), buf);
  Drawn out{buf.lines(), {}};
  for (uint16_t y = 0; y < height; ++y) {
    for (uint16_t x = 0; x < width; ++x) {
      if (has(buf.at(x, y).modifier, Modifier::Reversed)) out.reversed.emplace_back(x, y);
    }
  }
  return out;
}

TEST(TextEditor, DrawsInItsBlockWithTheCursorReversed) {
  TextEditor editor({"first", "second"});
  editor.set_block(Block().borders(Borders::All).title("Edit"));
  play(editor, "{D}{R}");
  // The cursor sits at row 1, byte 1 of "second". It is drawn at x 2, y 2: one cell past the left
  // border and one row below the top border.
  const Drawn d = draw(editor, 10, 4);
  EXPECT_EQ(d.rows, (Lines{"┌Edit────┐", "│first   │", "│second  │", "└────────┘"}));
  EXPECT_EQ(d.reversed, (std::vector<std::pair<uint16_t, uint16_t>>{{2, 2}}));
}

TEST(TextEditor, ScrollsToKeepTheCursorVisible) {
  struct Case {
    std::string name;
    Lines start;
    std::string script;
    Lines rows;
    std::pair<uint16_t, uint16_t> cursor;
  };
  // In a 4 by 3 view the cursor pair is x then y. Typing "abcdef" leaves the cursor at display
  // column 6; scrolling by 3 shows "def" and the cursor at x 3. In "日本語" with the cursor at column
  // 6, the same scroll cuts 本 at the left edge, so that cell is blank before 語. A wide character
  // that would cross the right edge is drawn as a blank.
  const std::vector<Case> cases = {
      {"down past the bottom", {"1", "2", "3", "4"}, "{D}{D}{D}", {"2   ", "3   ", "4   "}, {0, 2}},
      {"back up to the top", {"1", "2", "3", "4"}, "{D}{D}{D}{U}{U}{U}", {"1   ", "2   ", "3   "}, {0, 0}},
      {"typing past the right edge", {""}, "abcdef", {"def ", "    ", "    "}, {3, 0}},
      {"returning to the start of the line", {""}, "abcdef{L}{L}{L}{L}{L}{L}", {"abcd", "    ", "    "}, {0, 0}},
      {"a wide character cut by the left edge", {"日本語"}, "{R}{R}{R}", {" 語 ", "    ", "    "}, {3, 0}},
      {"a wide character at the right edge", {"ab日"}, "", {"ab日", "    ", "    "}, {0, 0}},
      {"a wide character past the right edge", {"abc日"}, "", {"abc ", "    ", "    "}, {0, 0}},
  };
  for (const Case& c : cases) {
    TextEditor editor(c.start);
    play(editor, c.script);
    const Drawn d = draw(editor, 4, 3);
    EXPECT_EQ(d.rows, c.rows) << c.name;
    // Without a reversed cell the cursor was scrolled out of view, and front() would be undefined.
    ASSERT_FALSE(d.reversed.empty()) << c.name;
    EXPECT_EQ(d.reversed.front(), c.cursor) << c.name;
  }
}

}  // namespace
}  // namespace dyx::tui
