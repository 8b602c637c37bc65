#include "forms/form_secrets.hpp"

#include <gtest/gtest.h>

#include "support/forms.hpp"

namespace dyx::forms {
namespace {

TEST(FormSecrets, PasswordValuesAreMaskedWhereverTheyAppear) {
  const FormState form = testing::form_of({testing::text("user", "pw"), testing::field("a", kinds::Password{}, "pw"),
                                           testing::field("b", kinds::Password{}, "pw\"2"),
                                           testing::field("empty", kinds::Password{}, "")});
  const std::vector<std::string> secrets = secrets_of(form);
  EXPECT_EQ(secrets, (std::vector<std::string>{"pw\\\"2", "pw\"2", "pw"})) << "also as JSON writes them; longest first";
  const std::pair<const char*, const char*> cases[] = {
      {"no secret here", "no secret here"},
      {"pw\"2 and pw", "•••••• and ••••••"},
      {R"({"args": ["--b", "pw\"2"]})", R"({"args": ["--b", "••••••"]})"},
      {"pwpw", "••••••••••••"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(hide_secrets(text, secrets), shown) << text;
}

}  // namespace
}  // namespace dyx::forms
