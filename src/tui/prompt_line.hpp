#pragma once
// A one-line text input at the bottom of the screen, such as a search query after "/": typing, Backspace, Enter
// and Esc. The view that opens it feeds it every key until it answers Submitted or Cancelled.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/buffer.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"

namespace dyx::tui {

class PromptLine {
 public:
  enum class Outcome : uint8_t { Editing, Submitted, Cancelled };
  // Longer input is nonsense for a one-line query and is dropped, so drawing stays cheap.
  static constexpr size_t kMaxBytes = 1024;

  explicit PromptLine(std::string prefix, std::string text = {}) : prefix_(std::move(prefix)), text_(std::move(text)) {}

  // Characters are typed (with Ctrl or Alt they are not), Backspace takes the last character cluster, Enter
  // submits, Esc cancels; every other key changes nothing.
  Outcome on_key(const KeyEvent& key);
  // Pasted text, as if typed: its first line, cleaned and cut at the bound. Whether a later line was dropped.
  bool paste(std::string_view pasted);

  const std::string& text() const { return text_; }

  // The prefix, the end of the text that fits, and the cursor after it, in one row of `area`.
  void render(Rect area, Buffer& buffer) const;

 private:
  void insert(std::string_view piece);

  std::string prefix_;
  std::string text_;
};

}  // namespace dyx::tui
