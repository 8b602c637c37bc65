#include "platform/json.hpp"

#include <cstdint>
#include <exception>

namespace dyx {
namespace {

// Thrown from the parser callback to stop at the first level too deep; never leaves this file.
struct TooDeep {};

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

}  // namespace

Result<Json> parse_json(std::string_view text) {
  static const Json::parser_callback_t limit_depth = [](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), limit_depth);
  } catch (const TooDeep&) {
    return fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  } catch (const std::exception& e) {
    return fail(std::string(e.what()));
  }
}

std::string pretty_json(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

std::string compact_json(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  bool complete = true;
  for (size_t i = 0; i < bytes.size();) {
    const size_t len = utf8_sequence(bytes, i, complete);
    if (complete) {
      out.append(bytes.substr(i, len));
    } else {
      out.append("\xEF\xBF\xBD");
    }
    i += len;
  }
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  bool complete = true;
  for (size_t i = 0; i < bytes.size(); i += utf8_sequence(bytes, i, complete)) {
    if (!complete) return false;
  }
  return complete;
}

const Json* json_member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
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
