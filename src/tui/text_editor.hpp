#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/block.hpp"
#include "tui/buffer.hpp"
#include "tui/rect.hpp"
#include "tui/scroll_state.hpp"

namespace dyx::tui {

// A multi-line text editor: lines and a cursor between graphemes. Drawn in its block with the cursor as a
// reversed cell, scrolled (down and sideways) just enough to keep the cursor in view. Which key does what is
// the business of the key table that holds it.
class TextEditor {
 public:
  // One empty line.
  TextEditor() = default;
  // No lines counts as one empty line. The cursor starts at the top left.
  explicit TextEditor(std::vector<std::string> lines);

  void set_block(Block block) { block_ = std::move(block); }

  // A character at the cursor; control characters are not typed.
  void type(char32_t c);
  // The grapheme before the cursor, or the line break before its line.
  void backspace();
  // The line split at the cursor.
  void new_line();
  // Moves of the cursor: a grapheme sideways (across line ends), a line up or down (at the column nearest the
  // cursor's), to the start or the end of its line, to the end of the text.
  void left();
  void right();
  void up();
  void down();
  void line_start() { col_ = 0; }
  void line_end() { col_ = line().size(); }
  void text_end();
  // Pasted text at the cursor, line breaks kept, cleaned (tui/pasted_text.hpp); the cursor ends after it.
  void paste(std::string_view pasted);

  const std::vector<std::string>& lines() const { return lines_; }
  // The lines joined with line feeds.
  std::string text() const;
  std::size_t cursor_row() const { return rows_.selected; }
  // A byte offset into the cursor's line.
  std::size_t cursor_col() const { return col_; }

  // Keeps the scroll position between frames, hence not const.
  void render(Rect area, Buffer& buf);

 private:
  std::string& line() { return lines_[rows_.selected]; }
  // To the row above or below, at the column nearest the cursor's.
  void vertical(std::size_t to);

  std::vector<std::string> lines_{std::string()};
  // The cursor's line among the lines shown, and its column among the columns shown.
  ScrollState rows_;
  ScrollState columns_;
  std::size_t col_ = 0;
  Block block_;
};

}  // namespace dyx::tui
