#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/block.hpp"
#include "tui/buffer.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"

namespace dyx::tui {

// A multi-line text editor: lines and a cursor between graphemes. Drawn in its block with the cursor as a
// reversed cell, scrolled (down and sideways) just enough to keep the cursor in view.
class TextEditor {
 public:
  // One empty line.
  TextEditor() = default;
  // No lines counts as one empty line. The cursor starts at the top left.
  explicit TextEditor(std::vector<std::string> lines);

  void set_block(Block block) { block_ = std::move(block); }

  // Characters, Backspace, Enter and the arrows; other keys are ignored.
  void input(KeyCode key);
  // Pasted text at the cursor, line breaks kept, cleaned (tui/pasted_text.hpp); the cursor ends after it.
  void paste(std::string_view pasted);

  const std::vector<std::string>& lines() const { return lines_; }
  // The lines joined with line feeds.
  std::string text() const;
  std::size_t cursor_row() const { return row_; }
  // A byte offset into the cursor's line.
  std::size_t cursor_col() const { return col_; }

  // Keeps the scroll position between frames, hence not const.
  void render(Rect area, Buffer& buf);

 private:
  std::string& line() { return lines_[row_]; }
  void insert(char32_t c);
  void backspace();
  void enter();
  void left();
  void right();
  // To the row above or below, at the column nearest the cursor's.
  void vertical(std::size_t to);
  void scroll_to_cursor(Rect inner, std::size_t cursor_x);

  std::vector<std::string> lines_{std::string()};
  std::size_t row_ = 0;
  std::size_t col_ = 0;
  std::size_t top_ = 0;   // first line shown
  std::size_t left_ = 0;  // first column shown
  Block block_;
};

}  // namespace dyx::tui
