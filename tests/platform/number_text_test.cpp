/*
 * Table tests for the number-text helpers. parse_integer and parse_number accept only a whole
 * string in their syntax and return no value otherwise. plain_decimal and fixed_decimal write
 * doubles without exponent notation.
 */
#include "platform/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dyx::platform {
namespace {

TEST(ParseInteger, TakesASignAndDigitsWithinSixtyFourBits) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  };
  // Both limits of int64_t are accepted, and one past the maximum gives no value rather than
  // wrapping. Leading blanks, separators and exponents are all refused.
  const Case cases[] = {
      {"0", 0},
      {"+007", 7},
      {"-12", -12},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1 2", std::nullopt},
      {"1e3", std::nullopt},
      {"1,000", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_integer(c.text), c.value) << c.text;
}

TEST(ParseNumber, TakesDecimalSyntaxAndTheSpecialWords) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Out-of-range exponents saturate to signed infinity or underflow to zero instead of failing.
  // Hexadecimal, a trailing blank, nan with a payload and words that only begin like inf are
  // refused.
  const Case cases[] = {
      {"2.50", 2.5},  {"+1e3", 1000},   {"-.5", -0.5},        {"5.", 5},      {"1E-2", 0.01},
      {"inf", inf},   {"-Infinity", -inf}, {"1e400", inf},    {"-1e400", -inf}, {"1e-400", 0},
      {"", std::nullopt}, {".", std::nullopt}, {"+-1", std::nullopt}, {"1.2.3", std::nullopt},
      {"0x10", std::nullopt}, {"nan(1)", std::nullopt}, {"1 ", std::nullopt}, {"infinite", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_number(c.text), c.value) << c.text;
  // NaN is checked apart from the table because it never compares equal, so EXPECT_EQ could not
  // match it.
  const auto nan = parse_number("NaN");
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(PlainDecimal, ShortestRoundTripWithoutExponent) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1.0, "1"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1000000000000000000000"},
      {1e-7, "0.0000001"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_decimal(c.value), c.text) << c.text;
  // The smallest subnormal written out in full takes 326 characters, so no exponent appears even
  // at the bottom of the range.
  EXPECT_EQ(plain_decimal(std::numeric_limits<double>::denorm_min()).size(), 326u);
}

TEST(FixedDecimal, RoundsToTheGivenPlaces) {
  // Six places hide the binary error left by 0.1 + 0.2.
  EXPECT_EQ(fixed_decimal(0.30000000000000004, 6), "0.300000");
  EXPECT_EQ(fixed_decimal(3.0000000000001, 0), "3");
  // 2^70 is exact in a double and is written with every one of its digits.
  EXPECT_EQ(fixed_decimal(1180591620717411303424.0, 0), "1180591620717411303424");
  // The largest double has 309 integer digits; with the point and six places that makes 316
  // characters.
  EXPECT_EQ(fixed_decimal(std::numeric_limits<double>::max(), 6).size(), 316u);
}

}  // namespace
}  // namespace dyx::platform
