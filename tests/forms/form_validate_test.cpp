/*
 * Checks the validation helpers. split_items cuts a list field's text at commas and trims blanks,
 * Unicode spaces included. validate_form checks every field by kind, writes or clears each field's
 * error and sets or clears the form message. It also rewrites number text in place, normalising
 * the digits and clamping to inclusive bounds. validate_text_inline applies only the required
 * check, and only to text values. The case table runs one field per form, each seeded with a stale
 * error that validation must replace or clear.
 */
#include "forms/form_validate.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/forms.hpp"

namespace dyx::forms {
namespace {

using testing::describe;
using testing::required;

// The fourth aggregate member is true here and false in real, which describe shows as int or real.
kinds::Number integer(std::optional<double> min = {}, std::optional<double> max = {},
                      std::optional<double> mult = {}, bool excl_min = false, bool excl_max = false) {
  return kinds::Number{min, max, mult, true, excl_min, excl_max};
}
kinds::Number real(std::optional<double> min = {}, std::optional<double> max = {}, std::optional<double> mult = {},
                   bool excl_min = false, bool excl_max = false) {
  return kinds::Number{min, max, mult, false, excl_min, excl_max};
}

// Builds an Array kind from item-count bounds and an item kind, strings by default.
kinds::Array items(std::optional<uint64_t> min, std::optional<uint64_t> max,
                   kinds::ItemKind kind = kinds::ItemKind::String) {
  return kinds::Array{min, max, kind};
}

TEST(SplitItems, CutsAtCommasAndTrims) {
  // Empty pieces are dropped, and a blank inside an item stays.
  EXPECT_EQ(split_items(" a, ,b ,, c d "), (std::vector<std::string>{"a", "b", "c d"}));
  // The ideographic space and the no-break space are trimmed as well.
  EXPECT_EQ(split_items("\u3000x\u00A0,"), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(split_items(" , ,").empty());
}

// Each case validates one field: the description afterwards holds its (normalised) value and error.
TEST(ValidateForm, ChecksAndNormalisesEachKind) {
  // after is the describe line once validation ran, so it shows the normalised text and, after
  // '!', the error.
  struct Case {
    FormField field;
    std::string after;
  };
  using namespace std::string_literals;
  using testing::list;
  using testing::multi;
  using testing::number;
  using testing::select;
  using testing::text;
  // Inclusive bounds clamp rather than fail: 0 under min 1 becomes 1, and 12 over max 9.2 becomes
  // 10, while 2 passes min 2.5; an exclusive max of 9.2 reports < 10. A step of 0.4 lets 7 pass,
  // and 2.5 rejects 7 as not a multiple of 3. With 3, both the minimum and the step fail and the
  // step's message is kept, while 0 fails only the minimum. A NaN bound is ignored, text past the
  // 64-bit range is an invalid integer, and the smallest 64-bit value passes step -1.
  const std::vector<Case> cases = {
      {required(text("t", " \t")), "t Text * = ' \t' ! This field is required"},
      {text("t", ""), "t Text = ''"},
      {required(testing::field("t", kinds::Text{}, false)), "t Text * = off"},
      // integers
      {number("n", "+007", integer()), "n Number(int) = '7'"},
      {number("n", " 12 ", integer()), "n Number(int) = '12'"},
      {number("n", "1.5", integer()), "n Number(int) = '1.5' ! Invalid integer"},
      {number("n", "99999999999999999999", integer()), "n Number(int) = '99999999999999999999' ! Invalid integer"},
      {number("n", "", integer(1)), "n Number(int, min 1) = ''"},
      {required(number("n", " ", integer())), "n Number(int) * = ' ' ! This field is required"},
      {number("n", "0", integer(1)), "n Number(int, min 1) = '1'"},
      {number("n", "1", integer(1, {}, {}, true)), "n Number(int, min 1, excl min) = '1' ! Must be > 1"},
      {number("n", "2", integer(2.5)), "n Number(int, min 2.5) = '2'"},
      {number("n", "10", integer({}, 9.2, {}, false, true)), "n Number(int, max 9.2, excl max) = '10' ! Must be < 10"},
      {number("n", "12", integer({}, 9.2)), "n Number(int, max 9.2) = '10'"},
      {number("n", "7", integer({}, {}, 0.4)), "n Number(int, mult 0.4) = '7'"},
      {number("n", "7", integer({}, {}, 2.5)), "n Number(int, mult 2.5) = '7' ! Must be a multiple of 3"},
      {number("n", "-9223372036854775808", integer({}, {}, -1)), "n Number(int, mult -1) = '-9223372036854775808'"},
      {number("n", "0", integer(5, {}, 2, true)),  // the last failing check wins
       "n Number(int, min 5, mult 2, excl min) = '0' ! Must be > 5"},
      {number("n", "3", integer(5, {}, 2, true)), "n Number(int, min 5, mult 2, excl min) = '3' ! Must be a multiple of 2"},
      {number("n", "5", integer(std::nan(""))), "n Number(int, min nan) = '5'"},
      // reals
      {number("r", "2.50", real()), "r Number(real) = '2.5'"},
      {number("r", "3.0000000000001", real()), "r Number(real) = '3'"},
      {number("r", "1e3", real()), "r Number(real) = '1000'"},
      {number("r", "-0.0", real()), "r Number(real) = '-0'"},
      {number("r", "1e21", real()), "r Number(real) = '1000000000000000000000'"},
      {number("r", "abc", real()), "r Number(real) = 'abc' ! Invalid number"},
      {number("r", "0.3", real({}, {}, 0.1)), "r Number(real, mult 0.1) = '0.3'"},
      {number("r", "0.35", real({}, {}, 0.1)), "r Number(real, mult 0.1) = '0.35' ! Must be a multiple of 0.1"},
      {number("r", "-1", real(0.5)), "r Number(real, min 0.5) = '0.5'"},
      {number("r", "0.5", real(0.5, {}, {}, true)), "r Number(real, min 0.5, excl min) = '0.5' ! Must be > 0.5"},
      {number("r", "1e30", real({}, 1e21, {}, false, true)),
       "r Number(real, max 1000000000000000000000, excl max) = '1e30' ! Must be < 1000000000000000000000"},
      {number("r", "9", real({}, 2.25)), "r Number(real, max 2.25) = '2.25'"},
      {number("r", "NaN", real(1, 2, 0.5, true, true)), "r Number(real, min 1, max 2, mult 0.5, excl min, excl max) = 'nan'"},
      {number("r", "inf", real()), "r Number(real) = 'inf'"},
      // lists
      {required(list("l", " , ,")), "l Array(string) * = ' , ,' ! Please provide at least one item"},
      {required(list("l", ",", items(2, {}))),
       "l Array(string, min 2) * = ',' ! At least 2 item(s) required"},
      {list("l", "a,b,c", items({}, 2)), "l Array(string, max 2) = 'a,b,c' ! At most 2 item(s) allowed"},
      {list("l", "1, x, 3", items({}, {}, kinds::ItemKind::Integer)),
       "l Array(integer) = '1, x, 3' ! Invalid integer at #2"},
      {list("l", "1.5, 2e3, nan", items({}, {}, kinds::ItemKind::Number)), "l Array(number) = '1.5, 2e3, nan'"},
      {list("l", "1.5, x", items({}, 1, kinds::ItemKind::Number)),
       "l Array(number, max 1) = '1.5, x' ! At most 1 item(s) allowed"},
      // choices
      {required(select("s", {})), "s Select[] 0/0/0 * = '' ! No options available"},
      {select("s", {}), "s Select[] 0/0/0 = ''"},
      {required(multi("m", {"a", "b"})), "m Multi[a|b] .. 0/0 * = '' ! Please select at least one"},
      {required(multi("m", {"a", "b"}, {false, true})), "m Multi[a|b] .x 0/0 * = ''"},
      {required(multi("m", {})), "m Multi[] 0/0 * = '' ! No options available"},
      {multi("m", {}), "m Multi[] 0/0 = '' ! No options available"},
      // no checks
      {required(testing::field("p", kinds::Password{}, "")), "p Password * = ''"},
      {required(testing::area("a", "")), "a TextArea(6) * = ''"},
      // a NUL would cut the value short on the command line
      {text("t", "a\0b"s), "t Text = 'a\0b' ! Must not contain a NUL character"s},
      {testing::field("p", kinds::Password{}, "\0"s), "p Password = '\0' ! Must not contain a NUL character"s},
      {list("l", "x, y\0"s), "l Array(string) = 'x, y\0' ! Must not contain a NUL character"s},
      {select("s", {"\0"s}), "s Select[\0] 0/0/0 = '' ! Must not contain a NUL character"s},
      {multi("m", {"a", "\0"s}, {true, false}), "m Multi[a|\0] x. 0/0 = ''"s},
  };
  // Reals are rewritten in a short form: 2.50 gives 2.5, 3.0000000000001 gives 3, 1e3 gives 1000,
  // 1e21 is written out in full and -0.0 keeps its sign. NaN passes every bound and step and inf
  // passes too. 0.3 counts as a multiple of 0.1 in spite of rounding, while 0.35 does not.
  for (const Case& c : cases) {
    FormState form = testing::form_of({c.field});
    // The stale error shows that every path, including kinds with no checks such as passwords and
    // text areas, replaces or clears it.
    form.fields[0].error = "stale";
    const bool valid = validate_form(form);
    // For lists, blank items do not count, integer errors give a one-based position and the count
    // checks win over bad items. A select or multi-select with no values fails when required; a
    // multi-select with no values fails even when optional. A NUL fails text, passwords, lists and
    // select values, but not an unchecked multi-select value.
    EXPECT_EQ(describe(form.fields[0]), c.after);
    EXPECT_EQ(valid, !form.fields[0].error.has_value()) << c.after;
    EXPECT_EQ(form.message, valid ? std::nullopt : std::optional<std::string>("Please fix the highlighted errors"));
  }
}

// Validation goes on past the first bad field, so both errors are set, and a later passing run
// clears the form message.
TEST(ValidateForm, EveryFieldIsCheckedAndTheMessageIsCleared) {
  FormState form = testing::form_of({required(testing::text("a")), testing::number("b", "x", integer()),
                                     testing::text("c", "ok")});
  EXPECT_FALSE(validate_form(form));
  EXPECT_TRUE(form.fields[0].error && form.fields[1].error);
  form.fields[0].value = "filled";
  form.fields[1].value = "3";
  EXPECT_TRUE(validate_form(form));
  EXPECT_FALSE(form.message);
}

TEST(ValidateTextInline, OnlyTheRequiredCheck) {
  struct Case {
    FormField field;
    std::optional<std::string> error;
  };
  // A required number with bad text is cleared, since only the required check runs; a boolean has
  // no text and keeps its old error.
  const std::vector<Case> cases = {
      {required(testing::text("a", "  ")), "This field is required"},
      {required(testing::number("n", "abc", integer())), std::nullopt},
      {testing::text("a", ""), std::nullopt},
      {required(testing::boolean("b")), "stale"},  // no text: untouched
  };
  for (Case c : cases) {
    c.field.error = "stale";
    validate_text_inline(c.field);
    EXPECT_EQ(c.field.error, c.error) << testing::describe(c.field);
  }
}

}  // namespace
}  // namespace dyx::forms
