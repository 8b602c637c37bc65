/*
 * trim_space decodes one UTF-8 character at each end of the view and removes it while it is white
 * space; a sequence that does not decode stops the trim, so invalid bytes stay.
 */
#include "platform/unicode_space.hpp"

#include <cstddef>
#include <cstdint>

namespace dyx::platform {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// The count of continuation bytes after a lead byte; bytes below 0xC0, continuation bytes
// included, count none.
size_t continuation_count(uint8_t lead) { return lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3; }

// The code point encoded by exactly these bytes, or kInvalid.
char32_t decode(std::string_view s) {
  const auto byte = [&](size_t i) { return uint8_t(s[i]); };
  if (s.empty() || continuation_count(byte(0)) + 1 != s.size()) return kInvalid;
  if (s.size() == 1) return byte(0) < 0x80 ? char32_t(byte(0)) : kInvalid;
  // Keeps the lead byte's payload bits: for three bytes, 0x7F >> 3 is 0x0F, keeping the low four
  // bits.
  char32_t c = byte(0) & (0x7Fu >> s.size());
  for (size_t i = 1; i < s.size(); ++i) {
    if ((byte(i) & 0xC0) != 0x80) return kInvalid;
    c = (c << 6) | (byte(i) & 0x3Fu);
  }
  return c;
}

}  // namespace

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_space_end(std::string_view s) {
  while (!s.empty()) {
    size_t len = 1;
    while (len < 4 && len < s.size() && (uint8_t(s[s.size() - len]) & 0xC0) == 0x80) ++len;
    if (!is_unicode_space(decode(s.substr(s.size() - len)))) break;
    s.remove_suffix(len);
  }
  return s;
}

std::string_view trim_space(std::string_view s) {
  while (!s.empty()) {
    const size_t len = continuation_count(uint8_t(s.front())) + 1;
    if (len > s.size() || !is_unicode_space(decode(s.substr(0, len)))) break;
    s.remove_prefix(len);
  }
  return trim_space_end(s);
}

}  // namespace dyx::platform
