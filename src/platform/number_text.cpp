/*
 * Reads integers and doubles from typed text with strict rules, and writes doubles in fixed
 * notation into a stack buffer. Signs are handled here, special words by special_word, and plain
 * decimals by parse_decimal_double.
 */
#include "platform/number_text.hpp"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>

#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

// The longest plain form of a double (the smallest subnormal, exactly) is about 1,100 characters.
using Digits = std::array<char, 1200>;

bool equals_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only text is folded to lower case, so `lower` must already be lower case.
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

std::optional<double> special_word(std::string_view text) {
  if (equals_ignoring_case(text, "inf") || equals_ignoring_case(text, "infinity")) {
    return std::numeric_limits<double>::infinity();
  }
  if (equals_ignoring_case(text, "nan")) return std::numeric_limits<double>::quiet_NaN();
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> parse_integer(std::string_view text) {
  // from_chars reads a leading "-" itself, but not a "+".
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // Without this check, "+-5" would reach from_chars as "-5" and be read.
    if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Rejects empty, out-of-range and partly read text such as "12a".
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<double> parse_number(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  std::optional<double> value = special_word(text);
  if (!value) value = parse_decimal_double(text);
  if (!value) return std::nullopt;
  // The sign is applied after reading, so "-inf" gives minus infinity and "-0" gives negative
  // zero.
  return negative ? -*value : *value;
}

std::string plain_decimal(double number) {
  Digits digits;
  // Without a precision, to_chars writes the shortest fixed form that reads back to the same
  // double.
  const auto [end, error] = std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed);
  // An error here means the text did not fit the buffer.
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
