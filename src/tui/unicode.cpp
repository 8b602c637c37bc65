#include "tui/unicode.hpp"

#include <utf8proc.h>

namespace dyx::tui {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Decodes one code point; a negative value marks an invalid sequence (one byte is then consumed).
utf8proc_int32_t decode(std::string_view text, std::size_t pos, std::size_t& length) {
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

bool is_control(utf8proc_int32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }
bool is_printable_ascii(unsigned char c) { return c >= 0x20 && c < 0x7F; }
bool is_regional_indicator(utf8proc_int32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

// Terminals draw emoji presentation sequences and flags two columns wide.
uint8_t cluster_width(std::string_view cluster) {
  std::size_t length = 0;
  const utf8proc_int32_t first = decode(cluster, 0, length);
  int width = utf8proc_charwidth(first);
  std::size_t count = 1;
  for (std::size_t pos = length; pos < cluster.size(); pos += length, ++count) {
    const utf8proc_int32_t cp = decode(cluster, pos, length);
    if (cp == 0xFE0F && width == 1) width = 2;
    if (width == 0) width = utf8proc_charwidth(cp);
  }
  if (count == 2 && is_regional_indicator(first)) width = 2;
  return uint8_t(width < 0 ? 0 : width > 2 ? 2 : width);
}

}  // namespace

bool is_clean(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (is_printable_ascii(c)) {
      ++pos;
      continue;
    }
    if (c < 0x80) return false;
    std::size_t length = 0;
    const utf8proc_int32_t cp = decode(text, pos, length);
    if (cp < 0 || is_control(cp)) return false;
    pos += length;
  }
  return true;
}

std::string sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (is_printable_ascii(c)) {
      out += char(c);
      ++pos;
      continue;
    }
    std::size_t length = 0;
    const utf8proc_int32_t cp = decode(text, pos, length);
    if (cp < 0) {
      out += kReplacement;
    } else if (cp == '\t') {
      out += ' ';
    } else if (!is_control(cp)) {
      out.append(text.substr(pos, length));
    }
    pos += length;
  }
  return out;
}

std::string_view clean_view(std::string_view text, std::string& storage) {
  if (is_clean(text)) return text;
  storage = sanitize(text);
  return storage;
}

bool Grapheme::unicode_blank() const {
  std::size_t length = 0;
  const utf8proc_int32_t cp = decode(text_, 0, length);
  if (length != text_.size() || cp == 0xA0 || cp == 0x2007 || cp == 0x202F) return false;
  return utf8proc_category(cp) == UTF8PROC_CATEGORY_ZS;
}

bool GraphemeIterator::next_cluster(Grapheme& out) {
  const std::size_t start = pos_;
  std::size_t length = 0;
  utf8proc_int32_t previous = decode(text_, start, length);
  utf8proc_int32_t state = 0;
  pos_ = start + length;
  while (pos_ < text_.size()) {
    const utf8proc_int32_t cp = decode(text_, pos_, length);
    if (utf8proc_grapheme_break_stateful(previous, cp, &state)) break;
    previous = cp;
    pos_ += length;
  }
  const std::string_view cluster = text_.substr(start, pos_ - start);
  out.text_ = cluster;
  out.width_ = cluster_width(cluster);
  return true;
}

std::size_t display_width(std::string_view text) {
  std::string storage;
  GraphemeIterator it(clean_view(text, storage));
  std::size_t width = 0;
  for (Grapheme g; it.next(g);) width += g.width();
  return width;
}

}  // namespace dyx::tui
