/*
 * Checks that append_utf8 adds the one- to four-byte UTF-8 form of a code point to the end of a
 * string.
 */
#include "platform/utf8_encode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace dyx::platform {
namespace {

// Each length's first and last scalar value.
TEST(Utf8Encode, TakesAsManyBytesAsTheValueNeeds) {
  const std::pair<char32_t, std::string> cases[] = {
      {U'\0', std::string(1, '\0')}, {0x7F, "\x7F"},         {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},           {0x800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& [code, bytes] : cases) {
    // Starting from a nonempty string shows that the bytes are appended rather than written over
    // what is already there.
    std::string out = "a";
    append_utf8(out, code);
    EXPECT_EQ(out, "a" + bytes) << std::hex << uint32_t(code);
  }
}

}  // namespace
}  // namespace dyx::platform
