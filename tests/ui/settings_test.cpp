/*
 * Checks the parsers behind the terminal and runtime settings, and how those settings are read
 * from the environment. ScopedEnv sets or unsets each variable for a case.
 */
#include "ui/settings.hpp"

#include <gtest/gtest.h>

#include "support/scoped_env.hpp"

namespace dyx::ui {
namespace {

// Only 1, true or yes, in any letter case, turns a switch on; surrounding spaces, other words, an
// empty string and an unset value all leave it off.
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
  // Any text other than plain digits with at most one leading plus, or any value that overflows 64
  // bits, gives the fallback 10.
  const Case cases[] = {
      {"3", 3},     {"+3", 3},   {"0", 0},  {"18446744073709551615", 18446744073709551615ull},
      {"-3", 10},   {"3 ", 10},  {"+", 10}, {"-", 10},
      {"", 10},     {"abc", 10}, {"18446744073709551616", 10}, {std::nullopt, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_count(c.text, 10), c.expected) << c.text.value_or("<unset>");
}

TEST(Settings, OptionsLifetimeAcceptsOnlyWholeSecondsAndTurnsOffAtZero) {
  using std::chrono::seconds;
  struct Case {
    std::optional<std::string> text;
    std::optional<seconds> ttl;
  };
  // Zero, with or without a plus, turns the lifetime off. Other bad input falls back to 30
  // seconds, and the largest 64-bit count saturates at seconds::max().
  const Case cases[] = {
      {std::nullopt, seconds(30)}, {"", seconds(30)},    {"ten", seconds(30)}, {"-5", seconds(30)},
      {"2.5", seconds(30)},        {" 10", seconds(30)}, {"+", seconds(30)},   {"++1", seconds(30)},
      {"+10", seconds(10)},        {"007", seconds(7)},  {"0", std::nullopt},  {"+0", std::nullopt},
      {"18446744073709551616", seconds(30)},  // one past the largest unsigned 64-bit value
      {"18446744073709551615", seconds::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_options_ttl(c.text), c.ttl) << c.text.value_or("<unset>");
  testing::ScopedEnv env;
  // read_options_ttl reads this variable through the same parser, so the plus is accepted.
  env.set("DYX_TUI_OPTIONS_TTL_SEC", "+5");
  EXPECT_EQ(read_options_ttl(), seconds(5));
}

TEST(Settings, NoColorMouseAndReloadSwitches) {
  struct Case {
    std::optional<std::string> no_color;
    std::optional<std::string> mouse;
    bool colors;
    bool mouse_on;
  };
  // Any non-empty NO_COLOR, even "0" or "no", turns colours off. The mouse stays on unless it is
  // set to 0, OFF or False, so "2" keeps it on.
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, true}, {"", "", true, true},       {"1", "1", false, true},
      {"0", "0", false, false},                 {"no", "OFF", false, false}, {std::nullopt, "False", true, false},
      {std::nullopt, "2", true, true},
  };
  for (const Case& c : cases) {
    testing::ScopedEnv env;
    const auto put = [&env](const char* name, const std::optional<std::string>& value) {
      if (value) env.set(name, *value);
      else env.unset(name);
    };
    put("NO_COLOR", c.no_color);
    put("DYX_TUI_MOUSE", c.mouse);
    // The reload switch reads its values as the mouse switch does.
    put("DYX_TUI_RELOAD", c.mouse);
    const TerminalSettings settings = read_terminal_settings();
    EXPECT_EQ(settings.colors, c.colors) << c.no_color.value_or("<unset>");
    EXPECT_EQ(settings.mouse, c.mouse_on) << c.mouse.value_or("<unset>");
    EXPECT_EQ(read_reload_setting(), c.mouse_on) << c.mouse.value_or("<unset>");
  }
}

}  // namespace
}  // namespace dyx::ui
