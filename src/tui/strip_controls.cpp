#include "tui/strip_controls.hpp"

#include <cstdint>

#include "tui/unicode.hpp"

namespace dyx::tui {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr int32_t kEsc = 0x1B;
constexpr int32_t kBell = 0x07;
constexpr int32_t kC1Csi = 0x9B;
constexpr int32_t kC1St = 0x9C;

bool byte_in(std::string_view text, std::size_t pos, char low, char high) {
  return pos < text.size() && text[pos] >= low && text[pos] <= high;
}

// Parameters and intermediates, then the final byte; a sequence cut by anything else ends there.
std::size_t csi_end(std::string_view text, std::size_t pos) {
  while (byte_in(text, pos, 0x20, 0x3F)) ++pos;
  return byte_in(text, pos, 0x40, 0x7E) ? pos + 1 : pos;
}

// Up to BEL or ST (both taken along); a line feed or another ESC ends an unfinished string before it.
std::size_t string_end(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    std::size_t length = 0;
    const int32_t cp = decode_utf8(text, pos, length);
    if (cp == kBell || cp == kC1St) return pos + length;
    if (cp == kEsc) return text.compare(pos, 2, "\x1b\\") == 0 ? pos + 2 : pos;
    if (cp == '\n') return pos;
    pos += length;
  }
  return pos;
}

// After ESC: OSC, DCS, SOS, PM and APC.
bool opens_string(char introducer) {
  return introducer == ']' || introducer == 'P' || introducer == 'X' || introducer == '^' || introducer == '_';
}
bool c1_opens_string(int32_t cp) { return cp == 0x9D || cp == 0x90 || cp == 0x98 || cp == 0x9E || cp == 0x9F; }

// Where the escape sequence that starts with ESC at `pos` ends.
std::size_t escape_end(std::string_view text, std::size_t pos) {
  ++pos;
  if (pos >= text.size()) return pos;
  const char introducer = text[pos];
  if (introducer == '[') return csi_end(text, pos + 1);
  if (opens_string(introducer)) return string_end(text, pos + 1);
  // Intermediates, then one final byte (ESC ( B, ESC 7, ESC c, ...).
  while (byte_in(text, pos, 0x20, 0x2F)) ++pos;
  return byte_in(text, pos, 0x30, 0x7E) ? pos + 1 : pos;
}

}  // namespace

std::string strip_controls(std::string_view text) { return strip_controls(text, {}); }

std::string strip_controls(std::string_view text, const RemovedSequence& removed) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 0;
    const int32_t cp = decode_utf8(text, pos, length);
    if (cp == kEsc || cp == kC1Csi || c1_opens_string(cp)) {
      const std::size_t end = cp == kEsc     ? escape_end(text, pos)
                              : cp == kC1Csi ? csi_end(text, pos + length)
                                             : string_end(text, pos + length);
      if (removed) removed(text.substr(pos, end - pos), out.size());
      pos = end;
      continue;
    }
    if (cp < 0) {
      out += kReplacement;
    } else if (cp == '\n' || cp == '\t' || !is_control(cp)) {
      out.append(text, pos, length);
    }
    pos += length;
  }
  return out;
}

}  // namespace dyx::tui
