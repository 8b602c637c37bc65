#include "platform/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace dyx::platform {
namespace {

// The longest plain form of a double (the smallest subnormal, exactly) is about 1,100 characters.
using Digits = std::array<char, 1200>;

bool is_number_char(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

}  // namespace

std::optional<int64_t> parse_integer(std::string_view text) {
  // from_chars reads a leading "-" itself, but not a "+".
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<double> parse_number(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  }
  // from_chars also takes "nan(chars)", which is no number here.
  if (text.find('(') != std::string_view::npos) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (stop != end) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Only plain digits, signs, points and exponents get here, so the C reader sees the same syntax.
    for (const char c : text) {
      if (!is_number_char(c)) return std::nullopt;
    }
    return std::strtod(std::string(text).c_str(), nullptr);
  }
  if (error != std::errc{}) return std::nullopt;
  return value;
}

std::string plain_decimal(double number) {
  Digits digits;
  const auto [end, error] = std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed);
  if (error != std::errc{}) return "nan";
  return std::string(digits.data(), end);
}

std::string fixed_decimal(double number, int decimals) {
  Digits digits;
  const auto [end, error] =
      std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed, decimals);
  if (error != std::errc{}) return "nan";
  return std::string(digits.data(), end);
}

}  // namespace dyx::platform
