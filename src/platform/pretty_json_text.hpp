#pragma once
// The pretty form of a JSON text, written straight from its bytes: no value tree is built, so a large answer
// costs about its own size in time and memory.
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace dyx {

// Exactly pretty_json(parse_json(text)), or parse_json's error: the same sorted keys (the last of duplicates
// kept), number forms, escapes and depth limit.
Result<std::string> pretty_json_text(std::string_view text);

// The direct writer alone: nothing when it leaves the text to the value tree, as it does with every error and
// with the rare forms it does not read itself (a byte order mark, a number that underflows to zero).
std::optional<std::string> pretty_json_direct(std::string_view text);

}  // namespace dyx
