#pragma once
// White space in the Unicode sense (the White_Space property), for trimming typed and received text.
#include <string_view>

namespace dyx::platform {

bool is_unicode_space(char32_t c);

// Without leading and trailing Unicode white space. Bytes that are not valid UTF-8 are kept.
std::string_view trim_space(std::string_view text);
// Without trailing Unicode white space.
std::string_view trim_space_end(std::string_view text);

}  // namespace dyx::platform
