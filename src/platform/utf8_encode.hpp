#pragma once
#include <string>

namespace dyx::platform {

// The UTF-8 bytes of a Unicode scalar value.
void append_utf8(std::string& out, char32_t code);

}  // namespace dyx::platform
