#include "platform/pretty_json_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

#include "platform/json.hpp"
#include "platform/os_compat.hpp"

namespace dyx {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
uint8_t byte_of(char c) { return static_cast<uint8_t>(c); }

// The reader keeps such an integer as a 64-bit integer, which the writer gives back digit for digit.
bool fits_64_bits(std::string_view digits, bool negative) {
  const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
  return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

int hex_digit(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void append_utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// A decoded string as the library's writer escapes it.
void append_escaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte_of(c) < 0x20) {
          out += "\\u00";
          out += kHex[byte_of(c) >> 4];
          out += kHex[byte_of(c) & 0xF];
        } else {
          out += c;
        }
    }
  }
}

// One pass over the text, writing each value's pretty form as it is read. An object's members are written in
// the order they come and moved into key order when it closes. Anything unusual (a byte order mark, a number
// beyond the double range, any error) makes it give up, and the value tree decides.
class PrettyWriter {
 public:
  explicit PrettyWriter(std::string_view in) : in_(in) {}

  std::optional<std::string> run() {
    // Untouched capacity costs no memory; growing would copy the whole text.
    out_.reserve(3 * in_.size() + 64);
    platform::prefer_large_pages(out_.data(), out_.capacity());
    if (!value(0)) return std::nullopt;
    skip_space();
    if (at_ != in_.size()) return std::nullopt;
    return std::move(out_);
  }

 private:
  struct Member {
    size_t begin;     // where its line starts in the output
    size_t key_at;    // its decoded key: in the input, or in keys_ when the key has escapes
    size_t key_size;
    bool key_in_input;
  };

  bool value(size_t depth) {
    skip_space();
    if (at_ == in_.size()) return false;
    switch (in_[at_]) {
      case '{': return object(depth);
      case '[': return array(depth);
      case '"': return string(nullptr);
      case 't': return word("true");
      case 'f': return word("false");
      case 'n': return word("null");
      default: return number();
    }
  }

  // After a value: true at a ',' (skipped), false at the closing bracket (skipped); nothing for anything else.
  std::optional<bool> separator(char close) {
    skip_space();
    if (at_ == in_.size()) return std::nullopt;
    const char c = in_[at_++];
    if (c == ',') return true;
    if (c == close) return false;
    return std::nullopt;
  }

  bool at_char(char c) {
    skip_space();
    if (at_ == in_.size() || in_[at_] != c) return false;
    ++at_;
    return true;
  }

  // Every element is written with ",\n" after it; the last one's goes when the container closes.
  void close(size_t depth, char bracket) {
    out_.resize(out_.size() - 2);
    out_ += '\n';
    indent(depth);
    out_ += bracket;
  }

  bool array(size_t depth) {
    if (depth >= size_t(kMaxJsonDepth)) return false;
    ++at_;
    if (at_char(']')) {
      out_ += "[]";
      return true;
    }
    out_ += "[\n";
    for (std::optional<bool> more = true; more; more = separator(']')) {
      if (!*more) {
        close(depth, ']');
        return true;
      }
      indent(depth + 1);
      if (!value(depth + 1)) return false;
      out_ += ",\n";
    }
    return false;
  }

  bool object(size_t depth) {
    if (depth >= size_t(kMaxJsonDepth)) return false;
    ++at_;
    if (at_char('}')) {
      out_ += "{}";
      return true;
    }
    out_ += "{\n";
    const size_t first = members_.size();
    const size_t keys_mark = keys_.size();
    for (std::optional<bool> more = true; more; more = separator('}')) {
      if (!*more) {
        sort_members(first);
        members_.resize(first);
        keys_.resize(keys_mark);
        close(depth, '}');
        return true;
      }
      skip_space();
      if (at_ == in_.size() || in_[at_] != '"') return false;
      Member member{out_.size(), 0, 0, true};
      indent(depth + 1);
      if (!string(&member)) return false;
      members_.push_back(member);
      out_ += ": ";
      if (!at_char(':') || !value(depth + 1)) return false;
      out_ += ",\n";
    }
    return false;
  }

  // At the opening quote. Without escapes the text is copied as it stands; with them it is decoded and written
  // again as the library escapes it. A key is noted in `key`.
  bool string(Member* key) {
    const size_t begin = ++at_;
    if (!raw_run()) return false;
    if (in_[at_] == '"') {
      const std::string_view raw = in_.substr(begin, at_ - begin);
      ++at_;
      out_ += '"';
      out_ += raw;
      out_ += '"';
      if (key) *key = Member{key->begin, begin, raw.size(), true};
      return true;
    }
    decoded_.assign(in_.substr(begin, at_ - begin));
    while (in_[at_] == '\\') {
      if (!escape()) return false;
      const size_t run = at_;
      if (!raw_run()) return false;
      decoded_ += in_.substr(run, at_ - run);
    }
    ++at_;
    out_ += '"';
    append_escaped(out_, decoded_);
    out_ += '"';
    if (key) {
      *key = Member{key->begin, keys_.size(), decoded_.size(), false};
      keys_ += decoded_;
    }
    return true;
  }

  // Moves over well-formed UTF-8 without control characters, to a quote or a backslash.
  bool raw_run() {
    const size_t begin = at_;
    bool wide = false;
    for (; at_ < in_.size(); ++at_) {
      const uint8_t c = byte_of(in_[at_]);
      if (c == '"' || c == '\\') break;
      if (c < 0x20) return false;
      wide |= c >= 0x80;
    }
    if (at_ == in_.size()) return false;
    return !wide || is_valid_utf8(in_.substr(begin, at_ - begin));
  }

  // At a backslash; appends what it stands for to decoded_.
  bool escape() {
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
    if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
    if (*code >= 0xD800 && *code <= 0xDBFF) {
      if (in_.substr(at_, 2) != "\\u") return false;
      at_ += 2;
      const std::optional<uint32_t> low = hex4();
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
      code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
    }
    append_utf8(decoded_, *code);
    return true;
  }

  std::optional<uint32_t> hex4() {
    if (in_.size() - at_ < 4) return std::nullopt;
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hex_digit(in_[at_++]);
      if (digit < 0) return std::nullopt;
      code = code * 16 + uint32_t(digit);
    }
    return code;
  }

  bool word(std::string_view text) {
    if (in_.substr(at_, text.size()) != text) return false;
    at_ += text.size();
    out_ += text;
    return true;
  }

  // An integer within 64 bits is copied, except that "-0" is 0; any other number is read as a double and
  // written by the library's own shortest form.
  bool number() {
    const size_t begin = at_;
    const bool negative = in_[at_] == '-';
    if (negative) ++at_;
    const size_t digits_begin = at_;
    if (at_ == in_.size() || !is_digit(in_[at_])) return false;
    if (in_[at_++] != '0') skip_digits();
    const size_t digits_end = at_;
    bool integer = true;
    if (at_ < in_.size() && in_[at_] == '.') {
      ++at_;
      if (!skip_digits()) return false;
      integer = false;
    }
    if (at_ < in_.size() && (in_[at_] == 'e' || in_[at_] == 'E')) {
      ++at_;
      if (at_ < in_.size() && (in_[at_] == '+' || in_[at_] == '-')) ++at_;
      if (!skip_digits()) return false;
      integer = false;
    }
    const std::string_view text = in_.substr(begin, at_ - begin);
    const std::string_view digits = in_.substr(digits_begin, digits_end - digits_begin);
    if (integer && fits_64_bits(digits, negative)) {
      out_ += text == "-0" ? "0" : text;
      return true;
    }
    const std::optional<double> read = platform::parse_decimal_double(text);
    if (!read || !std::isfinite(*read)) return false;
    char buffer[64];
    out_.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, *read));
    return true;
  }

  // False when there was no digit.
  bool skip_digits() {
    const size_t begin = at_;
    while (at_ < in_.size() && is_digit(in_[at_])) ++at_;
    return at_ > begin;
  }

  void skip_space() {
    while (at_ < in_.size() && is_space(in_[at_])) ++at_;
  }

  void indent(size_t depth) { out_.append(2 * depth, ' '); }

  std::string_view key_of(const Member& member) const {
    const std::string_view from = member.key_in_input ? in_ : std::string_view(keys_);
    return from.substr(member.key_at, member.key_size);
  }

  // Puts the members from `first` on into key order, keeping only the last of equal keys.
  void sort_members(size_t first) {
    const size_t count = members_.size() - first;
    const auto key = [&](size_t i) { return key_of(members_[first + i]); };
    size_t i = 1;
    while (i < count && key(i - 1) < key(i)) ++i;
    if (i >= count) return;
    order_.resize(count);
    for (size_t k = 0; k < count; ++k) order_[k] = k;
    std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      const int compared = key(a).compare(key(b));
      return compared != 0 ? compared < 0 : a < b;
    });
    size_t kept = 0;
    for (size_t k = 0; k < count; ++k) {
      if (k + 1 < count && key(order_[k]) == key(order_[k + 1])) continue;
      order_[kept++] = order_[k];
    }
    order_.resize(kept);
    move_members(first);
  }

  // Rewrites the members' lines in the order of order_. All but the longest are copied aside first, so an
  // object holding one huge member costs a move of it, not a second copy of the text.
  void move_members(size_t first) {
    const size_t count = members_.size() - first;
    const auto begin_of = [&](size_t i) { return members_[first + i].begin; };
    const auto size_of = [&](size_t i) { return (i + 1 < count ? begin_of(i + 1) : out_.size()) - begin_of(i); };
    const size_t longest = *std::max_element(order_.begin(), order_.end(),
                                             [&](size_t a, size_t b) { return size_of(a) < size_of(b); });
    saved_.clear();
    size_t longest_to = begin_of(0);
    size_t end = begin_of(0);
    for (const size_t i : order_) {
      if (i == longest) {
        longest_to = end;
      } else {
        saved_.append(out_, begin_of(i), size_of(i));
      }
      end += size_of(i);
    }
    std::memmove(out_.data() + longest_to, out_.data() + begin_of(longest), size_of(longest));
    size_t to = begin_of(0);
    size_t from = 0;
    for (const size_t i : order_) {
      if (i != longest) {
        std::memcpy(out_.data() + to, saved_.data() + from, size_of(i));
        from += size_of(i);
      }
      to += size_of(i);
    }
    out_.resize(end);
  }

  std::string_view in_;
  size_t at_ = 0;
  std::string out_;
  std::vector<Member> members_;  // of every open object, the innermost's last
  std::string keys_;             // decoded keys that had escapes
  std::string decoded_;          // the string being decoded
  std::string saved_;            // members copied aside while an object is put in order
  std::vector<size_t> order_;
};

}  // namespace

std::optional<std::string> pretty_json_direct(std::string_view text) { return PrettyWriter(text).run(); }

Result<std::string> pretty_json_text(std::string_view text) {
  try {
    if (auto pretty = pretty_json_direct(text)) return std::move(*pretty);
  } catch (const std::exception& e) {
    return fail(std::string(e.what()));
  }
  auto value = parse_json(text);
  if (!value) return fail(std::move(value.error()));
  return pretty_json(*value);
}

}  // namespace dyx
