#include "platform/secret_mask.hpp"

#include <gtest/gtest.h>

namespace dyx::platform {
namespace {

// A password is masked wherever it appears once it is long enough; a short one only where it stands as a value, or
// the mask would fall inside words and tell their letters.
TEST(SecretMask, ShortPasswordsAreMaskedOnlyWhereTheyStandAsValues) {
  struct Case {
    std::vector<std::string> secrets;
    std::string text;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{"a"}, R"({"data": {"message": "saved"}, "pw": "a"})", R"({"data": {"message": "saved"}, "pw": "••••••"})"},
      {{"a"}, "app login --user bob --password a", "app login --user bob --password ••••••"},
      {{"a"}, "app login --password=a --user=bob", "app login --password=•••••• --user=bob"},
      {{"a"}, "a", "••••••"},
      {{"a"}, "sh -c 'a' a\nbad a.", "sh -c '••••••' ••••••\nbad a."},
      {{"abc"}, "abcabc abc", "abcabc ••••••"},
      {{"a\"b"}, R"(["--pw", "a\"b"] a"b)", R"(["--pw", "••••••"] ••••••)"},
      {{"pass"}, "bypass the passage", "by•••••• the ••••••age"},
      {{"hunter2"}, "not hunter2!", "not ••••••!"},
      {{"pw\"2"}, R"({"args": ["--b", "pw\"2"]} pw"2)", R"({"args": ["--b", "••••••"]} ••••••)"},
      {{"ü€x"}, "(ü€x)", "(ü€x)"},  // three characters, though more bytes
      {{"a", "abcd"}, "abcd a", "•••••• ••••••"},
  };
  for (const Case& c : cases) EXPECT_EQ(hide_secrets(c.text, c.secrets), c.shown) << c.text;
}

}  // namespace
}  // namespace dyx::platform
