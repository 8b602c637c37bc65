#include "tui/prompt_line.hpp"

#include "platform/utf8_encode.hpp"
#include "tui/pasted_text.hpp"
#include "tui/unicode.hpp"

namespace dyx::tui {

void PromptLine::type(const KeyEvent& key) {
  if (key.code.kind != KeyCode::Kind::Char || key.modifiers.control || key.modifiers.alt || !typeable(key.code.ch)) {
    return;
  }
  std::string bytes;
  platform::append_utf8(bytes, key.code.ch);
  insert(bytes);
}

void PromptLine::erase() { text_.erase(previous_grapheme_boundary(text_, text_.size())); }

bool PromptLine::paste(std::string_view pasted) {
  // One byte over the bound: a character cut there is cleaned into one too long to fit.
  PastedLine line = first_pasted_line(pasted, kMaxBytes + 1);
  insert(line.text);
  return line.rest_dropped;
}

// Whole characters only: the cut falls before the character that would pass the bound.
void PromptLine::insert(std::string_view piece) {
  size_t take = 0;
  while (take < piece.size()) {
    const size_t next = next_grapheme_boundary(piece, take);
    if (text_.size() + next > kMaxBytes) break;
    take = next;
  }
  text_.append(piece.substr(0, take));
}

void PromptLine::render(Rect area, Buffer& buffer) const {
  if (area.empty()) return;
  const Style plain;
  const uint16_t right = uint16_t(area.x + area.width);
  const uint16_t text_x = buffer.set_string(area.x, area.y, prefix_, plain, area.width);
  // The text's end stays in sight, with a column left for the cursor.
  const size_t room = right > text_x + 1u ? right - text_x - 1u : 0;
  size_t start = 0;
  size_t width = display_width(text_);
  while (width > room && start < text_.size()) {
    const size_t next = next_grapheme_boundary(text_, start);
    width -= display_width(std::string_view(text_).substr(start, next - start));
    start = next;
  }
  const uint16_t cursor_x =
      buffer.set_string(text_x, area.y, std::string_view(text_).substr(start), plain, uint16_t(room));
  if (cursor_x < right) buffer.set_string(cursor_x, area.y, " ", Style{}.reversed(), 1);
}

}  // namespace dyx::tui
