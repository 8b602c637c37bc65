#pragma once
// Text as the terminal shows it: grapheme clusters and their width in columns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dyx::tui {

// True when the text can go into cells as it is: valid UTF-8 without C0 controls, DEL or C1 controls.
bool is_clean(std::string_view text);
// The clean form of any text: a tab becomes a blank, other controls (ESC included) are dropped and
// every byte that is not valid UTF-8 becomes U+FFFD. Nothing that reaches a cell can steer the terminal.
std::string sanitize(std::string_view text);
// `text` itself when it is clean, otherwise its clean form stored in `storage`.
std::string_view clean_view(std::string_view text, std::string& storage);

class GraphemeIterator;

// One grapheme cluster of clean text and the columns it takes (0, 1 or 2). Only the iterator makes
// them, so a Grapheme is always clean.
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
  Grapheme(std::string_view text, uint8_t width) : text_(text), width_(width) {}
  std::string_view text_;
  uint8_t width_ = 0;
};

// Walks the grapheme clusters of text that is already clean (see clean_view).
class GraphemeIterator {
 public:
  explicit GraphemeIterator(std::string_view clean = {}) : text_(clean) {}
  // The next cluster, or false at the end.
  bool next(Grapheme& out) {
    if (pos_ >= text_.size()) return false;
    // Plain ASCII followed by ASCII (or the end) is a cluster of its own: the common case, inline.
    if (static_cast<unsigned char>(text_[pos_]) < 0x80 &&
        (pos_ + 1 == text_.size() || static_cast<unsigned char>(text_[pos_ + 1]) < 0x80)) {
      out.text_ = text_.substr(pos_++, 1);
      out.width_ = 1;
      return true;
    }
    return next_cluster(out);
  }

 private:
  bool next_cluster(Grapheme& out);

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Columns taken by the text once sanitised.
std::size_t display_width(std::string_view text);

}  // namespace dyx::tui
