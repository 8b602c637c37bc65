/*
 * Checks trim_space and trim_space_end, which strip Unicode white space such as no-break,
 * ideographic and em spaces and NEL from the ends. They leave zero-width space and invalid or cut
 * UTF-8 bytes in place.
 */
#include "platform/unicode_space.hpp"

#include <gtest/gtest.h>

namespace dyx::platform {
namespace {

TEST(TrimSpace, RemovesUnicodeWhiteSpaceAtBothEnds) {
  struct Case {
    std::string_view text, trimmed, trimmed_end;
  };
  // trimmed_end is the text with only its tail stripped.
  const Case cases[] = {
      {"", "", ""},
      {" \t\r\n", "", ""},
      {"  a b  ", "a b", "  a b"},
      {"\u00A0\u3000x\u2003\u0085", "x", "\u00A0\u3000x"},
      {"\u200Bx", "\u200Bx", "\u200Bx"},  // a zero-width space is no white space
      {"\xE3\x80 x \xE3\x80", "\xE3\x80 x \xE3\x80", "\xE3\x80 x \xE3\x80"},  // cut sequences stay
      {" \x80", "\x80", " \x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim_space(c.text), c.trimmed) << c.text;
    EXPECT_EQ(trim_space_end(c.text), c.trimmed_end) << c.text;
  }
}

}  // namespace
}  // namespace dyx::platform
