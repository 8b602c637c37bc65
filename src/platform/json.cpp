#include "platform/json.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

namespace dyx {
namespace {

// Length of the well-formed sequence starting at `i`, or, when it is broken, the length of its
// maximal subpart (at least one byte) with `complete` cleared.
size_t utf8_sequence(std::string_view s, size_t i, bool& complete) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t lead = byte(i);
  complete = true;
  if (lead < 0x80) return 1;
  size_t need = 0;
  uint8_t lo = 0x80;
  uint8_t hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    complete = false;
    return 1;
  }
  size_t len = 1;
  for (; len <= need; ++len) {
    if (i + len >= s.size()) break;
    const uint8_t b = byte(i + len);
    if (b < lo || b > hi) break;
    lo = 0x80;
    hi = 0xBF;
  }
  complete = len == need + 1;
  return len;
}

// True when no array or object opens inside kMaxJsonDepth others. One pass over the bytes, brackets inside
// strings skipped; malformed text is left to the parser. (The parser's own callback would do the same check at
// a cost that grows with the size of every container it closes.)
bool depth_within_limit(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '[':
      case '{':
        if (depth >= kMaxJsonDepth) return false;
        ++depth;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      case '"':
        for (++i; i < text.size() && text[i] != '"'; ++i) {
          if (text[i] == '\\') ++i;
        }
        break;
      default: break;
    }
  }
  return true;
}

// Collects written bytes and stops the writer, by throwing, once it has enough; the throw never leaves this file.
class PrefixOutput : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  struct Full {};
  PrefixOutput(std::string& out, size_t max) : out_(out), max_(max) {}
  void write_character(char c) override { write_characters(&c, 1); }
  void write_characters(const char* s, size_t length) override {
    out_.append(s, std::min(length, max_ - out_.size()));
    if (out_.size() >= max_) throw Full{};
  }

 private:
  std::string& out_;
  size_t max_;
};

}  // namespace

Result<Json> parse_json(std::string_view text, const Json::parser_callback_t& keep) {
  if (!depth_within_limit(text)) return fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    return Json::parse(text.begin(), text.end(), keep);
  } catch (const std::exception& e) {
    return fail(std::string(e.what()));
  }
}

std::string pretty_json(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

std::string compact_json(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string compact_json_prefix(const Json& value, size_t max_bytes) {
  std::string out;
  if (max_bytes == 0) return out;
  try {
    nlohmann::detail::serializer<Json> writer(std::make_shared<PrefixOutput>(out, max_bytes), ' ',
                                              Json::error_handler_t::replace);
    writer.dump(value, false, false, 0);
  } catch (const PrefixOutput::Full&) {
  } catch (const std::exception&) {
    // Nothing else is expected with the replacing error handler; what was written stands.
  }
  return out;
}

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t kept = 0;  // bytes before this are written out
  bool complete = true;
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<uint8_t>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t len = utf8_sequence(bytes, i, complete);
    if (!complete) {
      out.append(bytes.substr(kept, i - kept));
      out.append("\xEF\xBF\xBD");
      kept = i + len;
    }
    i += len;
  }
  out.append(bytes.substr(kept));
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    // Answers are mostly ASCII: eight bytes at a time while no high bit is set.
    uint64_t word = 0;
    while (i + sizeof word <= bytes.size()) {
      std::memcpy(&word, bytes.data() + i, sizeof word);
      if ((word & 0x8080808080808080ULL) != 0) break;
      i += sizeof word;
    }
    if (i == bytes.size()) break;
    bool complete = true;
    i += utf8_sequence(bytes, i, complete);
    if (!complete) return false;
  }
  return true;
}

const Json* json_member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

Json* json_member(Json& object, std::string_view key) {
  return const_cast<Json*>(json_member(std::as_const(object), key));
}

const std::string* json_string(const Json& object, std::string_view key) {
  const Json* member = json_member(object, key);
  return member && member->is_string() ? member->get_ptr<const std::string*>() : nullptr;
}

std::optional<bool> json_bool(const Json& object, std::string_view key) {
  const Json* member = json_member(object, key);
  if (!member || !member->is_boolean()) return std::nullopt;
  return member->get<bool>();
}

}  // namespace dyx
