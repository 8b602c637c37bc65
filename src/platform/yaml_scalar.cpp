/*
 * Recognises YAML core-schema scalar spellings by hand, with small predicates for null, bool,
 * decimal and special floats, and signed, octal and hex integers. yaml_core_value picks the check
 * for an explicit type. yaml_plain_value tries the checks in a fixed order before falling back to
 * a string.
 */
#include "platform/yaml_scalar.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

bool all_of(std::string_view s, bool (*pred)(char)) {
  for (const char c : s) {
    if (!pred(c)) return false;
  }
  // Empty text never passes, so "0x" or a bare sign is not an integer.
  return !s.empty();
}
bool is_decimal(char c) { return c >= '0' && c <= '9'; }
bool is_octal(char c) { return c >= '0' && c <= '7'; }
bool is_hex(char c) { return is_decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Strips one leading sign; true when it was a minus.
bool take_sign(std::string_view& s) {
  if (s.empty() || (s.front() != '-' && s.front() != '+')) return false;
  const bool negative = s.front() == '-';
  s.remove_prefix(1);
  return negative;
}

bool is_null(std::string_view s) { return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL"; }

std::optional<bool> core_bool(std::string_view s) {
  if (s == "true" || s == "True" || s == "TRUE") return true;
  if (s == "false" || s == "False" || s == "FALSE") return false;
  return std::nullopt;
}

std::optional<double> decimal_float(std::string_view s) {
  std::string_view rest = s;
  const bool negative = take_sign(rest);
  const std::string_view body = rest;
  size_t digits = 0;
  while (!rest.empty() && is_decimal(rest.front())) rest.remove_prefix(1), ++digits;
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    size_t fraction = 0;
    while (!rest.empty() && is_decimal(rest.front())) rest.remove_prefix(1), ++fraction;
    // ".5" and "5." are floats, a lone "." is not.
    if (digits == 0 && fraction == 0) return std::nullopt;
  } else if (digits == 0) {
    return std::nullopt;
  }
  if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
    rest.remove_prefix(1);
    // The exponent's sign is skipped without being recorded; body still holds it, so
    // parse_decimal_double sees "1e-5" whole.
    take_sign(rest);
    if (!all_of(rest, is_decimal)) return std::nullopt;
    rest = {};
  }
  if (!rest.empty()) return std::nullopt;
  const auto value = parse_decimal_double(body);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

std::optional<double> special_float(std::string_view s) {
  // NaN takes no sign, so "-.nan" is neither a decimal nor a special float, and as a plain scalar
  // it stays a string.
  if (s == ".nan" || s == ".NaN" || s == ".NAN") return std::numeric_limits<double>::quiet_NaN();
  const bool negative = take_sign(s);
  if (s == ".inf" || s == ".Inf" || s == ".INF") {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return std::nullopt;
}

std::optional<double> core_float(std::string_view s) {
  if (auto value = decimal_float(s)) return value;
  return special_float(s);
}

std::optional<Json> core_integer(std::string_view s) {
  int base = 10;
  bool negative = false;
  bool (*digit)(char) = is_decimal;
  if (s.starts_with("0o")) {
    base = 8, digit = is_octal, s.remove_prefix(2);
  } else if (s.starts_with("0x")) {
    base = 16, digit = is_hex, s.remove_prefix(2);
  } else {
    // Only decimal integers take a sign; "-0x1" keeps its x after the sign is stripped and fails
    // the decimal digit check.
    negative = take_sign(s);
  }
  if (!all_of(s, digit)) return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  // A decimal magnitude past 64 bits becomes a double (18446744073709551616 gives about 1.84e19,
  // with the stripped sign reapplied). Octal and hex give nothing.
  if (ec == std::errc::result_out_of_range) {
    if (base != 10) return std::nullopt;
    const double value = decimal_float(s).value_or(0);
    return Json(negative ? -value : value);
  }
  constexpr auto kMaxInt = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // Non-negative values up to the int64_t maximum are stored signed, larger ones unsigned.
  if (!negative) return magnitude <= kMaxInt ? Json(static_cast<int64_t>(magnitude)) : Json(magnitude);
  if (magnitude <= kMaxInt) return Json(-static_cast<int64_t>(magnitude));
  // -9223372036854775808 has magnitude INT64_MAX+1, which cannot be negated as a positive int64_t,
  // so the minimum is returned directly.
  if (magnitude == kMaxInt + 1) return Json(std::numeric_limits<int64_t>::min());
  return Json(-static_cast<double>(magnitude));
}

}  // namespace

std::optional<Json> yaml_core_value(std::string_view text, YamlType type) {
  switch (type) {
    case YamlType::Null:
      if (is_null(text)) return Json();
      break;
    case YamlType::Bool:
      if (const auto value = core_bool(text)) return *value;
      break;
    // Int and Str return at once; the other cases break to nothing when the text does not spell
    // their type.
    case YamlType::Int: return core_integer(text);
    case YamlType::Float:
      if (const auto value = core_float(text)) return *value;
      break;
    case YamlType::Str: return Json(std::string(text));
  }
  return std::nullopt;
}

Json yaml_plain_value(std::string_view text) {
  // The order matters: "1" is tried as Int before Float, so it stays an integer rather than
  // becoming 1.0.
  for (const YamlType type : {YamlType::Null, YamlType::Bool, YamlType::Int, YamlType::Float}) {
    if (auto value = yaml_core_value(text, type)) return std::move(*value);
  }
  return std::string(text);
}

}  // namespace dyx::platform
