#pragma once
// Numbers typed as text: strict readers and a writer that never uses an exponent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dyx::platform {

// An optional "+" or "-" and one or more ASCII digits, within 64 bits; nothing else.
std::optional<int64_t> parse_integer(std::string_view text);

// Decimal floating point with an optional sign, fraction and exponent, or inf, infinity and nan in any letter
// case. Values beyond the double range become infinities or zeros, as a C reader makes them.
std::optional<double> parse_number(std::string_view text);

// The shortest decimal text that reads back to the same double, in plain notation (1e21 is written with all
// its digits); "inf", "-inf" and "nan" for the special values.
std::string plain_decimal(double number);

// The double rounded to `decimals` places, in plain notation.
std::string fixed_decimal(double number, int decimals);

}  // namespace dyx::platform
