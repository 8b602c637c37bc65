/*
 * Checks every field of a form before it is submitted, and a single text field as it is typed. A
 * field's error is cleared, then the rules of its kind run through a Checker, whose last failure
 * stays as the error; a number that passes is written back in a normal form, clamped to inclusive
 * bounds. After the kind's rules, each field is also checked for a NUL in the values it sends and
 * for a name that field_flag rejects. validate_form sets the form's message from the outcome.
 */
#include "forms/form_validate.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/number_text.hpp"
#include "platform/unicode_space.hpp"
#include "forms/form_cmdline.hpp"

namespace dyx::forms {
namespace {

constexpr const char* kRequired = "This field is required";

// Whitespace only counts as blank.
bool blank(const std::string& text) { return platform::trim_space(text).empty(); }

// Saturating, with NaN as 0.
int64_t to_int64(double value) {
  if (std::isnan(value)) return 0;
  // 9223372036854775808.0 is 2^63, one past the largest int64, so 1e19 gives the maximum; the
  // lower limit is exactly the smallest int64.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  // Converts by truncating toward zero: 2.9 gives 2, -2.9 gives -2.
  return int64_t(value);
}

// Each rule reports through this; the last failing check of a field wins.
struct Checker {
  FormField& field;
  // Each failure overwrites the one before.
  void fail(std::string message) { field.error = std::move(message); }
};

void check_integer(Checker& check, std::string& text, std::string_view trimmed, const kinds::Number& n) {
  const std::optional<int64_t> parsed = platform::parse_integer(trimmed);
  // Nothing else is checked when the text is no integer.
  if (!parsed) return check.fail("Invalid integer");
  int64_t value = *parsed;
  if (n.minimum) {
    // A fractional bound moves outward: a minimum of 1.5 is checked as 1, a maximum of 2.5 as 3.
    const int64_t m = to_int64(std::floor(*n.minimum));
    if (n.exclusive_minimum && value <= m) check.fail("Must be > " + std::to_string(m));
    // An inclusive bound clamps instead of failing: with a minimum of 0, "-5" is stored as "0".
    if (!n.exclusive_minimum && value < m) value = m;
  }
  if (n.maximum) {
    const int64_t m = to_int64(std::ceil(*n.maximum));
    if (n.exclusive_maximum && value >= m) check.fail("Must be < " + std::to_string(m));
    if (!n.exclusive_maximum && value > m) value = m;
  }
  if (n.multiple_of) {
    // The multiple is rounded to an integer, and 0 turns the check off.
    const int64_t k = to_int64(std::round(*n.multiple_of));
    // -1 divides everything, and the remainder by it could overflow.
    if (k != 0 && k != -1 && value % k != 0) check.fail("Must be a multiple of " + std::to_string(k));
  }
  // Written back only without an error, as plain digits: with a maximum of 10, "15" is stored as
  // "10".
  if (!check.field.error) text = std::to_string(value);
}

void check_real(Checker& check, std::string& text, std::string_view trimmed, const kinds::Number& n) {
  const std::optional<double> parsed = platform::parse_number(trimmed);
  if (!parsed) return check.fail("Invalid number");
  double v = *parsed;
  // Written so that NaN, which compares false with everything, passes.
  if (n.minimum) {
    if (n.exclusive_minimum && v <= *n.minimum) check.fail("Must be > " + platform::plain_decimal(*n.minimum));
    if (!n.exclusive_minimum && v < *n.minimum) v = *n.minimum;
  }
  if (n.maximum) {
    if (n.exclusive_maximum && v >= *n.maximum) check.fail("Must be < " + platform::plain_decimal(*n.maximum));
    if (!n.exclusive_maximum && v > *n.maximum) v = *n.maximum;
  }
  if (n.multiple_of) {
    const double q = v / *n.multiple_of;
    // The quotient is allowed a tolerance of 1e-9, since 0.3 / 0.1 comes out as
    // 2.9999999999999996.
    if (std::abs(q - std::round(q)) > 1e-9) check.fail("Must be a multiple of " + platform::plain_decimal(*n.multiple_of));
  }
  if (check.field.error) return;
  // A whole value is written without decimals, so 2.0 becomes "2".
  text = std::abs(v - std::trunc(v)) < 1e-12 ? platform::fixed_decimal(v, 0) : platform::plain_decimal(v);
}

void check_number(Checker& check, const kinds::Number& n) {
  std::string* text = check.field.text();
  if (text == nullptr) return;
  const std::string trimmed(platform::trim_space(*text));
  // A blank number passes unless required, and its text is left as typed.
  if (trimmed.empty()) {
    if (check.field.required) check.fail(kRequired);
    return;
  }
  if (n.integer) check_integer(check, *text, trimmed, n);
  else check_real(check, *text, trimmed, n);
}

void check_array(Checker& check, const kinds::Array& a) {
  const std::string* text = check.field.text();
  if (text == nullptr) return;
  // Empty items are dropped, so "a,,b" counts two.
  const std::vector<std::string> items = split_items(*text);
  if (check.field.required && items.empty()) check.fail("Please provide at least one item");
  if (a.min_items && items.size() < *a.min_items) {
    check.fail("At least " + std::to_string(*a.min_items) + " item(s) required");
  }
  if (a.max_items && items.size() > *a.max_items) {
    check.fail("At most " + std::to_string(*a.max_items) + " item(s) allowed");
  }
  // Item types are checked only once the counts have passed; string items need no check.
  if (check.field.error || a.item_kind == kinds::ItemKind::String) return;
  const bool integers = a.item_kind == kinds::ItemKind::Integer;
  for (size_t i = 0; i < items.size(); ++i) {
    const bool ok = integers ? platform::parse_integer(items[i]).has_value()
                             : platform::parse_number(items[i]).has_value();
    if (!ok) {
      // Stops at the first bad item, numbered from 1.
      return check.fail(std::string(integers ? "Invalid integer at #" : "Invalid number at #") +
                        std::to_string(i + 1));
    }
  }
}

void check_text(Checker& check) {
  const std::string* text = check.field.text();
  if (text && check.field.required && blank(*text)) check.fail(kRequired);
}

void check_select(Checker& check, const kinds::Select& select) {
  // A required Select fails only when it has no choices.
  if (check.field.required && select.labels.empty()) check.fail("No options available");
}

void check_multi_select(Checker& check, const kinds::MultiSelect& multi) {
  const bool none = std::find(multi.checked.begin(), multi.checked.end(), true) == multi.checked.end();
  if (check.field.required && none) check.fail("Please select at least one");
  // A MultiSelect with no choices fails even when it is not required.
  if (multi.labels.empty()) check.fail("No options available");
}

void check_field(FormField& field) {
  // Cleared first, so an error that was fixed goes away.
  field.error.reset();
  Checker check{field};
  std::visit(PerKind{[&](const kinds::Text&) { check_text(check); },
                     [&](const kinds::Number& number) { check_number(check, number); },
                     [&](const kinds::Array& array) { check_array(check, array); },
                     [&](const kinds::Select& select) { check_select(check, select); },
                     [&](const kinds::MultiSelect& multi) { check_multi_select(check, multi); },
                     // Nothing of their own to check.
                     [](const OneOf<kinds::Password, kinds::TextArea, kinds::Bool> auto&) {}},
             field.kind);
  // A command line cannot carry a NUL: the value would arrive cut short.
  const auto values = sent_values(field);
  // Checks each value the field sends.
  if (std::any_of(values.begin(), values.end(), [](const std::string& v) { return v.find('\0') != v.npos; })) {
    check.fail("Must not contain a NUL character");
  }
  // Checked last, so that it is the error shown: such a field can never be submitted.
  if (!field_flag(field.name)) check.fail("Invalid field name");
}

}  // namespace

// Splits at every comma and trims each piece: " a , , b " gives {"a", "b"}. There is no escaping,
// so an item cannot hold a comma.
std::vector<std::string> split_items(std::string_view text) {
  std::vector<std::string> items;
  for (;;) {
    const size_t comma = text.find(',');
    const std::string_view item = platform::trim_space(text.substr(0, comma));
    if (!item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

// Every field is checked, not only up to the first error, so all errors show at once.
bool validate_form(FormState& form) {
  bool valid = true;
  for (FormField& field : form.fields) {
    check_field(field);
    if (field.error) valid = false;
  }
  // kFixErrors is the message while any field has an error; a valid form loses its message.
  if (valid) form.message.reset();
  else form.message = kFixErrors;
  return valid;
}

// While typing only the required rule runs, for any kind that holds text; a Bool is left alone.
void validate_text_inline(FormField& field) {
  const std::string* text = field.text();
  if (text == nullptr) return;
  field.error.reset();
  if (field.required && blank(*text)) field.error = kRequired;
}

}  // namespace dyx::forms
