#include "platform/pretty_json_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <vector>

#include "platform/json.hpp"
#include "platform/json_cursor.hpp"
#include "platform/os_compat.hpp"

namespace dyx {
namespace {

uint8_t byte_of(char c) { return static_cast<uint8_t>(c); }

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
  explicit PrettyWriter(std::string_view in) : cursor_(in) {}

  std::optional<std::string> run() {
    // Untouched capacity costs no memory; growing would copy the whole text.
    out_.reserve(3 * cursor_.input().size() + 64);
    platform::prefer_large_pages(out_.data(), out_.capacity());
    if (!value(0) || !cursor_.at_end()) return std::nullopt;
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
    switch (cursor_.peek()) {
      case '{': return object(depth);
      case '[': return array(depth);
      case '"': return string(nullptr);
      case 't': return word("true");
      case 'f': return word("false");
      case 'n': return word("null");
      default: return number();
    }
  }

  // Every element is written with ",\n" after it; the last one's goes when the container closes.
  void close(size_t depth, char bracket) {
    out_.resize(out_.size() - 2);
    out_ += '\n';
    indent(depth);
    out_ += bracket;
  }

  bool array(size_t depth) {
    if (depth >= size_t(kMaxJsonDepth) || !cursor_.take('[')) return false;
    if (cursor_.take(']')) {
      out_ += "[]";
      return true;
    }
    out_ += "[\n";
    for (std::optional<bool> more = true; more; more = cursor_.separator(']')) {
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
    if (depth >= size_t(kMaxJsonDepth) || !cursor_.take('{')) return false;
    if (cursor_.take('}')) {
      out_ += "{}";
      return true;
    }
    out_ += "{\n";
    const size_t first = members_.size();
    const size_t keys_mark = keys_.size();
    for (std::optional<bool> more = true; more; more = cursor_.separator('}')) {
      if (!*more) {
        sort_members(first);
        members_.resize(first);
        keys_.resize(keys_mark);
        close(depth, '}');
        return true;
      }
      if (cursor_.peek() != '"') return false;
      Member member{out_.size(), 0, 0, true};
      indent(depth + 1);
      if (!string(&member)) return false;
      members_.push_back(member);
      out_ += ": ";
      if (!cursor_.take(':') || !value(depth + 1)) return false;
      out_ += ",\n";
    }
    return false;
  }

  // Without escapes the text is copied as it stands; with them it is written again as the library escapes it.
  // A key is noted in `key`.
  bool string(Member* key) {
    const auto read = cursor_.string();
    if (!read) return false;
    out_ += '"';
    if (read->escaped) {
      append_escaped(out_, read->text);
    } else {
      out_ += read->text;
    }
    out_ += '"';
    if (!key) return true;
    if (read->escaped) {
      *key = Member{key->begin, keys_.size(), read->text.size(), false};
      keys_ += read->text;
    } else {
      *key = Member{key->begin, size_t(read->text.data() - cursor_.input().data()), read->text.size(), true};
    }
    return true;
  }

  bool word(std::string_view text) {
    if (!cursor_.word(text)) return false;
    out_ += text;
    return true;
  }

  // An integer within 64 bits is copied, except that "-0" is 0; any other number is read as a double and
  // written by the library's own shortest form.
  bool number() {
    const auto read = cursor_.number();
    if (!read) return false;
    if (read->fits_64_bits()) {
      out_ += read->text == "-0" ? "0" : read->text;
      return true;
    }
    const std::optional<double> parsed = platform::parse_decimal_double(read->text);
    if (!parsed || !std::isfinite(*parsed)) return false;
    char buffer[64];
    out_.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, *parsed));
    return true;
  }

  void indent(size_t depth) { out_.append(2 * depth, ' '); }

  std::string_view key_of(const Member& member) const {
    const std::string_view from = member.key_in_input ? cursor_.input() : std::string_view(keys_);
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

  JsonCursor cursor_;
  std::string out_;
  std::vector<Member> members_;  // of every open object, the innermost's last
  std::string keys_;             // decoded keys that had escapes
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
