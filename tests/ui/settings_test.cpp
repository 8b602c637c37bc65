#include "ui/settings.hpp"

#include <gtest/gtest.h>

namespace dyx::ui {
namespace {

TEST(Settings, SwitchIsOnOnlyForOneTrueOrYes) {
  for (const char* on : {"1", "true", "TRUE", "Yes", "yEs"}) EXPECT_TRUE(parse_switch(std::string(on))) << on;
  for (const char* off : {"0", "false", "on", "y", "2", " true", "true ", ""}) {
    EXPECT_FALSE(parse_switch(std::string(off))) << off;
  }
  EXPECT_FALSE(parse_switch(std::nullopt));
}

TEST(Settings, CountIsPlainDecimalWithOptionalPlus) {
  struct Case {
    std::optional<std::string> text;
    uint64_t expected;
  };
  const Case cases[] = {
      {"3", 3},     {"+3", 3},   {"0", 0},  {"18446744073709551615", 18446744073709551615ull},
      {"-3", 10},   {"3 ", 10},  {"+", 10}, {"-", 10},
      {"", 10},     {"abc", 10}, {"18446744073709551616", 10}, {std::nullopt, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_count(c.text, 10), c.expected) << c.text.value_or("<unset>");
}

}  // namespace
}  // namespace dyx::ui
