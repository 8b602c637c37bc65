/*
 * Checks that secrets_of returns the values of the filled-in password fields in field order,
 * leaving out plain text fields even when their value matches and leaving out empty passwords; a
 * quote inside a value comes back as it was.
 */
#include "forms/form_secrets.hpp"

#include <gtest/gtest.h>

#include "support/forms.hpp"

namespace dyx::forms {
namespace {

TEST(FormSecrets, TheFilledInPasswordsOfTheForm) {
  const FormState form = testing::form_of({testing::text("user", "pw"), testing::field("a", kinds::Password{}, "pw"),
                                           testing::field("b", kinds::Password{}, "pw\"2"),
                                           testing::field("empty", kinds::Password{}, "")});
  EXPECT_EQ(secrets_of(form), (std::vector<std::string>{"pw", "pw\"2"}));
}

}  // namespace
}  // namespace dyx::forms
