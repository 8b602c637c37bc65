#pragma once
// A one-line text input at the bottom of the screen, such as a search query after "/". It only holds and draws
// the text: what Enter, Esc and the arrows mean is up to the key table of the view that opened it.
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
  // Longer input is nonsense for a one-line query and is dropped, so drawing stays cheap.
  static constexpr size_t kMaxBytes = 1024;

  explicit PromptLine(std::string prefix, std::string text = {}) : prefix_(std::move(prefix)), text_(std::move(text)) {}

  // A character key is typed (with Ctrl or Alt it is not, nor a control character); any other key changes nothing.
  void type(const KeyEvent& key);
  // Takes the last character cluster.
  void erase();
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
