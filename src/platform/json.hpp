#pragma once
// The JSON value tree: objects keep their keys in sorted byte order (std::map).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace dyx {

using Json = nlohmann::json;

// Deeper documents are rejected as malformed: the writer and copies recurse.
inline constexpr int kMaxJsonDepth = 512;

// Exactly one document, white space around it allowed. The error is the reader's message. With `keep`, the
// reader's callback decides what of the document is stored (nlohmann's parser_callback_t).
Result<Json> parse_json(std::string_view text, const Json::parser_callback_t& keep = nullptr);
// Two-space indentation; invalid UTF-8 in strings is replaced, never thrown.
std::string pretty_json(const Json& value);
// No spaces or line breaks.
std::string compact_json(const Json& value);
// The first bytes of compact_json(value), at most `max_bytes` of them (perhaps ending inside a character), written
// without writing the rest: a title taken from a huge value costs what it shows.
std::string compact_json_prefix(const Json& value, size_t max_bytes);
// Bytes as text: every invalid UTF-8 sequence becomes U+FFFD.
std::string lossy_utf8(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);

// Member lookups that treat a missing member or another type as absent.
const Json* json_member(const Json& object, std::string_view key);
Json* json_member(Json& object, std::string_view key);
const std::string* json_string(const Json& object, std::string_view key);
std::optional<bool> json_bool(const Json& object, std::string_view key);

}  // namespace dyx
