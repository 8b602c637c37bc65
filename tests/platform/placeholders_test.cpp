/*
 * Tests expansion of ${NAME} placeholders from the environment, with a ScopedEnv fixture setting
 * the variables each test reads. Expansion is a single pass, so a value that itself holds a
 * placeholder stays literal. APP_BIN takes DYX_APP_BIN when that is set, even to an empty value,
 * and a default otherwise.
 */
#include "platform/placeholders.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "support/scoped_env.hpp"

namespace dyx::platform {
namespace {

class Placeholders : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("DYX_H3_A", "alpha");
    env_.set("DYX_H3_NESTED", "${DYX_H3_A}");
    env_.unset("DYX_H3_UNSET");
  }

  testing::ScopedEnv env_;
};

TEST_F(Placeholders, ExpandsFromTheEnvironment) {
  struct Case {
    std::optional<std::string> app_bin;
    std::string text;
    std::string expanded;
  };
  // Only uppercase names in full braces count. Lowercase, bare $NAME, empty, defaulted, spaced and
  // unclosed forms are copied unchanged, and a lone $ before a placeholder is kept as text.
  const Case cases[] = {
      {std::nullopt, "${APP_BIN} info --all", "example-app info --all"},
      {"/opt/my app/bin", "${APP_BIN} info", "/opt/my app/bin info"},
      {"", "${APP_BIN} info", " info"},
      {std::nullopt, "${DYX_APP_BIN} info", " info"},
      {std::nullopt, "echo ${DYX_H3_UNSET}", "echo "},
      {std::nullopt, "${DYX_H3_A}${DYX_H3_A}/${DYX_H3_NESTED}", "alphaalpha/${DYX_H3_A}"},
      {std::nullopt, "$${DYX_H3_A} ${${DYX_H3_A}}", "$alpha ${alpha}"},
      {std::nullopt, "${dyx_h3_a} $DYX_H3_A ${} ${DYX_H3_A-x} ${DYX H3} ${DYX_H3_A",
       "${dyx_h3_a} $DYX_H3_A ${} ${DYX_H3_A-x} ${DYX H3} ${DYX_H3_A"},
      {std::nullopt, "no placeholders, 'quotes' and \\ kept", "no placeholders, 'quotes' and \\ kept"},
  };
  for (const Case& c : cases) {
    if (c.app_bin) {
      env_.set("DYX_APP_BIN", *c.app_bin);
    } else {
      env_.unset("DYX_APP_BIN");
    }
    EXPECT_EQ(expand_cmdline_env(c.text), c.expanded) << c.text;
  }
}

TEST_F(Placeholders, UnsetOnesAreNamedAndTheApplicationAlwaysHasAValue) {
  env_.unset("DYX_APP_BIN");
  // APP_BIN is left out because it always has a value. The same unset name is listed once for each
  // place it appears.
  EXPECT_EQ(unset_placeholders("${APP_BIN} ${DYX_H3_UNSET} ${DYX_H3_A} ${dyx_h3_unset} ${DYX_H3_UNSET}"),
            (std::vector<std::string>{"DYX_H3_UNSET", "DYX_H3_UNSET"}));
}

TEST_F(Placeholders, ReadsTheEnvironmentAtEachCall) {
  // Nothing is cached: a change between calls shows in the next expansion.
  EXPECT_EQ(expand_cmdline_env("${DYX_H3_A}"), "alpha");
  env_.set("DYX_H3_A", "beta");
  EXPECT_EQ(expand_cmdline_env("${DYX_H3_A}"), "beta");
}

}  // namespace
}  // namespace dyx::platform
