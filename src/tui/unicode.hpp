#pragma once
// Text as the terminal shows it: grapheme clusters and their width in columns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dyx::tui {

class GraphemeIterator;

// One grapheme cluster and the columns it takes (0, 1 or 2). Only the iterator makes them, and it
// never yields a control character, so a Grapheme can go into a cell as it is.
class Grapheme {
 public:
  Grapheme() = default;
  std::string_view text() const { return text_; }
  uint8_t width() const { return width_; }
  // A single space character (not a no-break one): where words may be wrapped.
  bool blank() const { return text_.size() == 1 ? text_[0] == ' ' : unicode_blank(); }

 private:
  friend class GraphemeIterator;
  bool unicode_blank() const;

  std::string_view text_;
  uint8_t width_ = 0;
};

// Walks the grapheme clusters of any text, cleaning it on the way: a tab becomes a blank, C0
// controls (ESC included), DEL and C1 controls are skipped, and each byte that is not valid UTF-8
// becomes U+FFFD. So no text can move the cursor, retitle the window or write the clipboard.
class GraphemeIterator {
 public:
  explicit GraphemeIterator(std::string_view text = {}) : text_(text) {}

  // The next cluster, or false at the end. Zero-width clusters are yielded too.
  bool next(Grapheme& out) {
    // Printable ASCII followed by ASCII (or the end) is a cluster of its own: the common case.
    if (pos_ < text_.size() && is_printable_ascii(text_[pos_]) &&
        (pos_ + 1 == text_.size() || static_cast<unsigned char>(text_[pos_ + 1]) < 0x80)) {
      out.text_ = text_.substr(pos_++, 1);
      out.width_ = 1;
      return true;
    }
    return next_cluster(out);
  }

 private:
  static bool is_printable_ascii(char c) { return c >= 0x20 && c < 0x7F; }
  bool next_cluster(Grapheme& out);

  std::string_view text_;
  std::size_t pos_ = 0;
};

// The code point that starts at `pos`, with its length in bytes; a byte that is not valid UTF-8 gives -1 and 1.
int32_t decode_utf8(std::string_view text, std::size_t pos, std::size_t& length);
// C0 and C1 controls, ESC and DEL.
bool is_control(int32_t cp);

// The text as the cells show it, by the rules of GraphemeIterator.
std::string sanitize(std::string_view text);
// Columns the text takes.
std::size_t display_width(std::string_view text);
// The byte offset where the grapheme starting at `pos` ends; an invalid byte or a control character is one
// step of its own. For moving a cursor through text.
std::size_t next_grapheme_boundary(std::string_view text, std::size_t pos);
// The start of the grapheme that ends at `pos`.
std::size_t previous_grapheme_boundary(std::string_view text, std::size_t pos);
// A character that can be typed into text: a Unicode scalar value that is not a control character (which would
// only vanish when drawn).
bool typeable(char32_t c);
// Clusters whose width terminals disagree on: emoji ZWJ sequences, skin-tone modifiers, the emoji selector VS16,
// regional indicators (flags) and tag sequences, and every cluster whose code points, added up as most terminals
// do, take more or fewer columns than the cluster (Thai SARA AM, Indic vowel signs and conjuncts, Hangul jamo).
// For those, the most columns a terminal may draw them in (each code point on its own); 0 for every other
// cluster, which all terminals draw as wide as we count it.
uint8_t disputed_width(std::string_view cluster);
// A prefix of the text, cut before a character, that holds all that `columns` cells can show of it (short of
// pathological clusters of dozens of bytes each), found without reading the rest: drawing a huge text in a
// row then costs what the row shows.
std::string_view visible_prefix(std::string_view text, std::size_t columns);

}  // namespace dyx::tui
