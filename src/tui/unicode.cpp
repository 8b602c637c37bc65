#include "tui/unicode.hpp"

#include <utf8proc.h>

#include <algorithm>

namespace dyx::tui {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kBlank = " ";

bool is_regional_indicator(utf8proc_int32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
// A Hangul vowel or final consonant that joins the consonant before it: no column to the C library, one to utf8proc.
bool is_conjoining_jamo(utf8proc_int32_t cp) {
  return (cp >= 0x1160 && cp <= 0x11FF) || (cp >= 0xD7B0 && cp <= 0xD7FF);
}

// Terminals draw emoji presentation sequences and flags two columns wide.
uint8_t cluster_width(std::string_view cluster) {
  std::size_t length = 0;
  const utf8proc_int32_t first = decode_utf8(cluster, 0, length);
  int width = utf8proc_charwidth(first);
  std::size_t count = 1;
  for (std::size_t pos = length; pos < cluster.size(); pos += length, ++count) {
    const utf8proc_int32_t cp = decode_utf8(cluster, pos, length);
    if (cp == 0xFE0F && width == 1) width = 2;
    if (width == 0) width = utf8proc_charwidth(cp);
  }
  if (count == 2 && is_regional_indicator(first)) width = 2;
  return uint8_t(width < 0 ? 0 : width > 2 ? 2 : width);
}

// Where the cluster that began with `first` ends, with `pos` just after `first`.
std::size_t cluster_end(std::string_view text, utf8proc_int32_t first, std::size_t pos) {
  utf8proc_int32_t previous = first;
  utf8proc_int32_t state = 0;
  std::size_t length = 0;
  while (pos < text.size()) {
    const utf8proc_int32_t cp = decode_utf8(text, pos, length);
    if (cp < 0 || is_control(cp) || utf8proc_grapheme_break_stateful(previous, cp, &state)) break;
    previous = cp;
    pos += length;
  }
  return pos;
}

}  // namespace

int32_t decode_utf8(std::string_view text, std::size_t pos, std::size_t& length) {
  utf8proc_int32_t cp = -1;
  const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                  utf8proc_ssize_t(text.size() - pos), &cp);
  if (n <= 0) {
    length = 1;
    return -1;
  }
  length = std::size_t(n);
  return cp;
}

bool is_control(int32_t cp) { return cp >= 0 && (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)); }

std::size_t next_grapheme_boundary(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  // Only characters beyond ASCII join a printable ASCII one into a cluster.
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  if (byte(pos) >= 0x20 && byte(pos) < 0x7F && (pos + 1 == text.size() || byte(pos + 1) < 0x80)) return pos + 1;
  std::size_t length = 0;
  const utf8proc_int32_t first = decode_utf8(text, pos, length);
  if (first < 0 || is_control(first)) return pos + length;
  return cluster_end(text, first, pos + length);
}

std::size_t previous_grapheme_boundary(std::string_view text, std::size_t pos) {
  std::size_t at = 0;
  for (std::size_t next; (next = next_grapheme_boundary(text, at)) < pos;) at = next;
  return at;
}

bool typeable(char32_t c) {
  return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
}

bool Grapheme::unicode_blank() const {
  std::size_t length = 0;
  const utf8proc_int32_t cp = decode_utf8(text_, 0, length);
  if (length != text_.size() || cp == 0xA0 || cp == 0x2007 || cp == 0x202F) return false;
  return utf8proc_category(cp) == UTF8PROC_CATEGORY_ZS;
}

bool GraphemeIterator::next_cluster(Grapheme& out) {
  while (pos_ < text_.size()) {
    const std::size_t start = pos_;
    std::size_t length = 0;
    utf8proc_int32_t previous = decode_utf8(text_, start, length);
    pos_ += length;
    if (previous < 0 || previous == '\t') {
      out.text_ = previous < 0 ? kReplacement : kBlank;
      out.width_ = 1;
      return true;
    }
    if (is_control(previous)) continue;
    pos_ = cluster_end(text_, previous, pos_);
    out.text_ = text_.substr(start, pos_ - start);
    out.width_ = cluster_width(out.text_);
    return true;
  }
  return false;
}

std::string sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  GraphemeIterator it(text);
  for (Grapheme g; it.next(g);) out += g.text();
  return out;
}

std::size_t display_width(std::string_view text) {
  GraphemeIterator it(text);
  std::size_t width = 0;
  for (Grapheme g; it.next(g);) width += g.width();
  return width;
}

uint8_t disputed_width(std::string_view cluster) {
  // Every code point that makes a cluster disputed takes three or four bytes.
  if (cluster.size() < 3) return 0;
  std::size_t length = 0;
  const utf8proc_int32_t first = decode_utf8(cluster, 0, length);
  // A single code point is drawn as wide as we count it, but for those two (borders and CJK text end here).
  if (length == cluster.size() && !is_regional_indicator(first) && !is_conjoining_jamo(first)) return 0;
  bool emoji_sequence = false;
  int widest = 0;
  int narrowest = 0;
  for (std::size_t pos = 0; pos < cluster.size(); pos += length) {
    const utf8proc_int32_t cp = decode_utf8(cluster, pos, length);
    const bool selector = cp == 0xFE0F;
    const bool modifier = cp >= 0x1F3FB && cp <= 0x1F3FF;
    const bool tag = cp >= 0xE0020 && cp <= 0xE007F;
    emoji_sequence = emoji_sequence || cp == 0x200D || selector || modifier || tag || is_regional_indicator(cp);
    const int width = std::max(utf8proc_charwidth(cp), 0);
    // The selector may widen a narrow character by one column; a lone indicator may take two. The C library
    // counts a spacing vowel sign (such as Devanagari's) as a column, which utf8proc does not.
    const bool spacing_mark = utf8proc_category(cp) == UTF8PROC_CATEGORY_MC;
    widest += selector ? 1 : is_regional_indicator(cp) ? 2 : spacing_mark ? std::max(width, 1) : width;
    narrowest += is_conjoining_jamo(cp) ? 0 : width;
  }
  const int counted = cluster_width(cluster);
  if (emoji_sequence) return uint8_t(std::clamp(widest, 2, 255));
  if (widest == counted && narrowest == counted) return 0;
  return uint8_t(std::clamp(std::max(widest, counted), 1, 255));
}

std::string_view visible_prefix(std::string_view text, std::size_t columns) {
  constexpr std::size_t kBytesPerColumn = 32;
  const std::size_t limit = columns * kBytesPerColumn;
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace dyx::tui
