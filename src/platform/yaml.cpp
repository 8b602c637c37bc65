#include "platform/yaml.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

bool all_of(std::string_view s, bool (*pred)(char)) {
  for (const char c : s) {
    if (!pred(c)) return false;
  }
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
    take_sign(rest);
    if (!all_of(rest, is_decimal)) return std::nullopt;
    rest = {};
  }
  if (!rest.empty()) return std::nullopt;
  const auto value = parse_decimal_double(body);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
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
    negative = take_sign(s);
  }
  if (!all_of(s, digit)) return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec == std::errc::result_out_of_range) {
    if (base != 10) return std::nullopt;
    const double value = decimal_float(s).value_or(0);
    return Json(negative ? -value : value);
  }
  constexpr auto kMaxInt = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!negative) return magnitude <= kMaxInt ? Json(static_cast<int64_t>(magnitude)) : Json(magnitude);
  if (magnitude <= kMaxInt) return Json(-static_cast<int64_t>(magnitude));
  if (magnitude == kMaxInt + 1) return Json(std::numeric_limits<int64_t>::min());
  return Json(-static_cast<double>(magnitude));
}

std::optional<double> special_float(std::string_view s) {
  if (s == ".nan" || s == ".NaN" || s == ".NAN") return std::numeric_limits<double>::quiet_NaN();
  const bool negative = take_sign(s);
  if (s == ".inf" || s == ".Inf" || s == ".INF") {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return std::nullopt;
}

std::string key_of(const YamlNode& key) {
  if (key.is_scalar()) return key.text;
  return compact_json(yaml_tree_to_json(key));
}

}  // namespace

Json yaml_scalar_value(const YamlNode& node) {
  if (!node.is_scalar()) return nullptr;
  const std::string& s = node.text;
  if (!node.plain) return s;
  if (s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL") return nullptr;
  if (s == "true" || s == "True" || s == "TRUE") return true;
  if (s == "false" || s == "False" || s == "FALSE") return false;
  if (auto integer = core_integer(s)) return std::move(*integer);
  if (auto value = decimal_float(s)) return *value;
  if (auto value = special_float(s)) return *value;
  return s;
}

Json yaml_tree_to_json(const YamlNode& node) {
  switch (node.kind) {
    case YamlNode::Kind::Scalar: return yaml_scalar_value(node);
    case YamlNode::Kind::Sequence: {
      Json array = Json::array();
      for (const YamlNode& item : node.items) array.push_back(yaml_tree_to_json(item));
      return array;
    }
    case YamlNode::Kind::Mapping: {
      Json object = Json::object();
      for (const auto& [key, value] : node.entries) object[key_of(key)] = yaml_tree_to_json(value);
      return object;
    }
    case YamlNode::Kind::Null: break;
  }
  return nullptr;
}

Result<Json, YamlError> yaml_to_json(std::string_view text) {
  auto tree = parse_yaml(text);
  if (!tree) return fail(std::move(tree).error());
  try {
    return yaml_tree_to_json(*tree);
  } catch (const std::exception& e) {
    return fail(YamlError{e.what(), std::nullopt, std::nullopt});
  }
}

}  // namespace dyx::platform
