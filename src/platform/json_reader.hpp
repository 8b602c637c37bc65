#pragma once
// A JSON text read straight into the value tree, without the library's reader: the same tree at a fraction of
// the cost, for answers of many thousands of objects.
#include <optional>
#include <string_view>

#include "platform/json.hpp"

namespace dyx {

// Exactly what parse_json(text) gives: the same sorted keys (the last of duplicates kept), number types and
// values, decoded strings and depth limit. Nothing when it leaves the text to the library, as it does with
// every error (whose text only the library gives) and with the rare forms it does not read itself (a byte order
// mark, a number beyond the double range or one that underflows to zero).
std::optional<Json> read_json_direct(std::string_view text);

}  // namespace dyx
