/*
 * Tests the editing helpers. step_number_value steps a number field's text, should_fetch_options
 * decides when a select refetches against deadlines from state::options_fresh_until, two helpers
 * erase list items and UTF-8 characters, and number_accepts filters typed characters.
 */
#include "forms/form_field_edit.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "support/forms.hpp"
#include "state/options_ttl.hpp"

namespace dyx::forms {
namespace {

TEST(StepNumberValue, StepsWithinBoundsAndMultiples) {
  struct Case {
    const char* text;
    kinds::Number n;
    int direction;
    const char* after;
  };
  const auto integer = [](std::optional<double> min, std::optional<double> max, std::optional<double> mult,
                          bool excl_min = false, bool excl_max = false) {
    return kinds::Number{min, max, mult, true, excl_min, excl_max};
  };
  const auto real = [](std::optional<double> min, std::optional<double> max, std::optional<double> mult,
                       bool excl_min = false, bool excl_max = false) {
    return kinds::Number{min, max, mult, false, excl_min, excl_max};
  };
  // The step is 1 for integers and 0.1 for reals, or the multiple when one is set. A multiple of
  // −2 is ignored, so 0.1 steps by 0.1 to 0.2. A multiple of 5 moves " 7 " to the next multiple,
  // 10. Bounds clamp: an exclusive max 5 from 5 gives 4, an inclusive one keeps 5, and an
  // exclusive min 0 stepping down gives 1. Unparsable text counts as 0, and results print without
  // float residue ("0.3", "2").
  const Case cases[] = {
      {"5", integer({}, {}, {}), 1, "6"},
      {"5", integer({}, 5, {}, false, true), 1, "4"},
      {"5", integer({}, 5, {}), 1, "5"},
      {"0", integer(0, {}, {}), -1, "0"},
      {"0", integer(0, {}, {}, true), -1, "1"},
      {" 7 ", integer({}, {}, 5), 1, "10"},
      {"", integer({}, {}, {}), -1, "-1"},
      {"abc", real({}, {}, {}), 1, "0.1"},
      {"0.2", real({}, {}, {}), 1, "0.3"},
      {"1.9", real({}, {}, {}), 1, "2"},
      {"0", real({}, {}, 0.25), -1, "-0.25"},
      {"0.1", real({}, {}, -2), 1, "0.2"},
      {"1e-9", real({}, {}, {}), -1, "-0.1"},
      {"2", real(1, 2, {}, true, true), 1, "1.9"},
  };
  for (const Case& c : cases) {
    FormField field = testing::number("n", c.text, c.n);
    step_number_value(field, c.n, c.direction);
    EXPECT_EQ(testing::describe(field), testing::describe(testing::number("n", c.after, c.n))) << c.text;
  }
  FormField flag = testing::field("n", kinds::Number{}, true);
  step_number_value(flag, kinds::Number{}, 1);
  EXPECT_EQ(flag.value, FieldValue("0.1")) << "a value that is no text counts as 0";
}

// The lifetime comes from the settings: 30 s unless set, none for 0 (ui/settings parses it).
TEST(ShouldFetchOptions, FirstLoadThenOnlyWhenStale) {
  using std::chrono::seconds;
  struct Case {
    std::string name;
    std::optional<seconds> ttl;
    bool has_command, loaded;
    std::optional<int> fetched_seconds_ago;
    bool fetch;
  };
  // A command never loaded fetches at once. Once loaded, a refetch needs the deadline strictly
  // passed, so 30 s ago with a 30 s lifetime stays fresh. Loaded with no deadline, a nullopt
  // lifetime and seconds::max all mean no refetch.
  const std::vector<Case> cases = {
      {"no command", seconds(30), false, false, std::nullopt, false},
      {"never loaded", std::nullopt, true, false, std::nullopt, true},
      {"fresh", seconds(30), true, true, 29, false},
      {"exactly the lifetime", seconds(30), true, true, 30, false},
      {"stale", seconds(30), true, true, 31, true},
      {"loaded without a time", seconds(30), true, true, std::nullopt, false},
      {"zero lifetime never refetches", std::nullopt, true, true, 1000, false},
      {"own lifetime", seconds(5), true, true, 6, true},
      {"a lifetime beyond the clock", seconds::max(), true, true, 1000000, false},
  };
  const OptionsClock::time_point now = OptionsClock::now();
  for (const Case& c : cases) {
    FormField field = testing::select("s", {});
    if (c.has_command) field.options_cmd = "app list";
    field.options_loaded = c.loaded;
    if (c.fetched_seconds_ago) {
      field.options_fresh_until = state::options_fresh_until(now - seconds(*c.fetched_seconds_ago), c.ttl);
    }
    EXPECT_EQ(should_fetch_options(field, now), c.fetch) << c.name;
  }
}

TEST(FieldTextEdits, BackspaceAndTyping) {
  // erase_list_tail drops the last item together with trailing separators: "a, b, " becomes "a",
  // and "a, b" becomes "a, ".
  const std::pair<const char*, const char*> list_cases[] = {
      {"a, b, ", "a"}, {"a", ""}, {"a, b", "a, "}, {"a,,  ", ""}, {"", ""}, {"x, é", "x, "},
  };
  for (const auto& [before, after] : list_cases) {
    std::string text = before;
    erase_list_tail(text);
    EXPECT_EQ(text, after) << before;
  }
  // Each call drops one whole code point, so the 4-byte "🎉" and 3-byte "日" each go at once.
  std::string text = "añ日🎉";
  erase_last_char(text);
  EXPECT_EQ(text, "añ日");
  erase_last_char(text);
  erase_last_char(text);
  EXPECT_EQ(text, "a");

  struct Typed {
    const char* text;
    bool integer;
    char32_t c;
    bool accepted;
  };
  // '-' is accepted only as the first character. '.' is accepted only in reals and only once. 'e'
  // and '+' are rejected.
  const Typed typed[] = {
      {"", true, U'-', true}, {"1", true, U'-', false}, {"1", false, U'.', true},  {"1.5", false, U'.', false},
      {"1", true, U'.', false}, {"", true, U'7', true},  {"", true, U'e', false}, {"", false, U'+', false},
  };
  for (const Typed& t : typed) EXPECT_EQ(number_accepts(t.text, t.integer, t.c), t.accepted) << t.text << char(t.c);
}

}  // namespace
}  // namespace dyx::forms
