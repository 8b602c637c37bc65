/*
 * Reads JSON one token at a time from a string view, only ever moving forward. Each token method
 * skips white space first and reports failure with false or nullopt. Strings without escapes come
 * back as views of the input. Escaped strings are decoded into decoded_, which the next escaped
 * string overwrites. Numbers are checked against the JSON grammar and kept as text, and
 * fits_64_bits and as_double later decide what type they can take.
 */
#include "platform/json_cursor.hpp"

#include <cmath>

#include "platform/json.hpp"
#include "platform/os_compat.hpp"
#include "platform/utf8_encode.hpp"

namespace dyx {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
uint8_t byte_of(char c) { return static_cast<uint8_t>(c); }

int hex_digit(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void JsonCursor::skip_space() {
  while (at_ < in_.size() && is_space(in_[at_])) ++at_;
}

char JsonCursor::peek() {
  skip_space();
  return at_ < in_.size() ? in_[at_] : '\0';
}

bool JsonCursor::at_end() {
  skip_space();
  return at_ == in_.size();
}

bool JsonCursor::take(char c) {
  skip_space();
  if (at_ == in_.size() || in_[at_] != c) return false;
  ++at_;
  return true;
}

// Takes one byte after a member or element: true for a comma, false for close, nullopt otherwise,
// with the wrong byte consumed too.
std::optional<bool> JsonCursor::separator(char close) {
  skip_space();
  if (at_ == in_.size()) return std::nullopt;
  const char c = in_[at_++];
  if (c == ',') return true;
  if (c == close) return false;
  return std::nullopt;
}

// Only the given bytes are compared; what follows them is left to the caller.
bool JsonCursor::word(std::string_view text) {
  skip_space();
  if (in_.substr(at_, text.size()) != text) return false;
  at_ += text.size();
  return true;
}

std::optional<JsonCursor::StringRead> JsonCursor::string() {
  if (!take('"')) return std::nullopt;
  const size_t begin = at_;
  if (!raw_run()) return std::nullopt;
  // raw_run stopped on a quote or a backslash inside the input, so this index is in range. A quote
  // at once means no escapes and no copy.
  if (in_[at_] == '"') return StringRead{in_.substr(begin, at_++ - begin), false};
  decoded_.assign(in_.substr(begin, at_ - begin));
  while (in_[at_] == '\\') {
    if (!escape()) return std::nullopt;
    const size_t run = at_;
    if (!raw_run()) return std::nullopt;
    decoded_ += in_.substr(run, at_ - run);
  }
  ++at_;
  return StringRead{decoded_, true};
}

// Moves over well-formed UTF-8 without control characters, to a quote or a backslash. The position lives in a
// local while it moves, so that it stays in a register.
bool JsonCursor::raw_run() {
  const size_t begin = at_;
  const char* const data = in_.data();
  const size_t size = in_.size();
  size_t at = begin;
  bool wide = false;
  for (; at < size; ++at) {
    const uint8_t c = byte_of(data[at]);
    if (c == '"' || c == '\\') break;
    // A JSON string may not hold raw control bytes.
    if (c < 0x20) return false;
    wide |= c >= 0x80;
  }
  at_ = at;
  // Reaching the end of the input means there is no closing quote.
  if (at_ == size) return false;
  // The UTF-8 check runs only when a byte at or above 0x80 was seen.
  return !wide || is_valid_utf8(in_.substr(begin, at_ - begin));
}

// At a backslash; appends what it stands for to decoded_.
bool JsonCursor::escape() {
  if (++at_ == in_.size()) return false;
  const char c = in_[at_++];
  switch (c) {
    case '"':
    case '\\':
    case '/': decoded_ += c; return true;
    case 'b': decoded_ += '\b'; return true;
    case 'f': decoded_ += '\f'; return true;
    case 'n': decoded_ += '\n'; return true;
    case 'r': decoded_ += '\r'; return true;
    case 't': decoded_ += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  std::optional<uint32_t> code = hex4();
  // A low surrogate on its own is refused.
  if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
  if (*code >= 0xD800 && *code <= 0xDBFF) {
    if (in_.substr(at_, 2) != "\\u") return false;
    at_ += 2;
    const std::optional<uint32_t> low = hex4();
    if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
    code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
  }
  platform::append_utf8(decoded_, *code);
  return true;
}

std::optional<uint32_t> JsonCursor::hex4() {
  if (in_.size() - at_ < 4) return std::nullopt;
  uint32_t code = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = hex_digit(in_[at_++]);
    if (digit < 0) return std::nullopt;
    code = code * 16 + uint32_t(digit);
  }
  return code;
}

std::optional<JsonCursor::NumberRead> JsonCursor::number() {
  skip_space();
  NumberRead read;
  const size_t begin = at_;
  read.negative = at_ < in_.size() && in_[at_] == '-';
  if (read.negative) ++at_;
  const size_t digits_begin = at_;
  if (at_ == in_.size() || !is_digit(in_[at_])) return std::nullopt;
  // A leading 0 takes no more digits, so "012" reads as 0 and leaves "12" for the caller.
  if (in_[at_++] != '0') skip_digits();
  read.digits = in_.substr(digits_begin, at_ - digits_begin);
  if (at_ < in_.size() && in_[at_] == '.') {
    ++at_;
    if (!skip_digits()) return std::nullopt;
    read.integer = false;
  }
  if (at_ < in_.size() && (in_[at_] == 'e' || in_[at_] == 'E')) {
    ++at_;
    if (at_ < in_.size() && (in_[at_] == '+' || in_[at_] == '-')) ++at_;
    if (!skip_digits()) return std::nullopt;
    read.integer = false;
  }
  read.text = in_.substr(begin, at_ - begin);
  return read;
}

bool JsonCursor::NumberRead::fits_64_bits() const {
  if (!integer) return false;
  const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
  // Digits have no leading zeros, so a shorter text is smaller and texts of equal length compare
  // as text. 18446744073709551616 has the length of 2^64-1 but sorts after it. The negative limit
  // is 2^63, the magnitude of the least int64.
  return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

std::optional<double> JsonCursor::NumberRead::as_double() const {
  const std::optional<double> parsed = platform::parse_decimal_double(text);
  if (!parsed || !std::isfinite(*parsed)) return std::nullopt;
  // A zero result from text with a nonzero digit before any exponent is refused, as a value too
  // small for a double; "0e5" and "0.0" keep their zero.
  if (*parsed == 0 && text.find_first_of("123456789") < text.find_first_of("eE")) return std::nullopt;
  return parsed;
}

// False when there was no digit.
bool JsonCursor::skip_digits() {
  const size_t begin = at_;
  while (at_ < in_.size() && is_digit(in_[at_])) ++at_;
  return at_ > begin;
}

}  // namespace dyx
