/*
 * Edits one field at a time as the form's keys call for: stepping a number, deciding when choices
 * load again, erasing at the end of a text, and filtering keys typed into a number field. The
 * functions keep no state of their own.
 */
#include "forms/form_field_edit.hpp"

#include <cmath>

#include "platform/number_text.hpp"
#include "platform/unicode_space.hpp"

namespace dyx::forms {

void step_number_value(FormField& field, const kinds::Number& n, int direction) {
  const std::string* text = field.text();
  // A value that is not text, or text that does not parse, steps from 0.
  const double current = text ? platform::parse_number(platform::trim_space(*text)).value_or(0.0) : 0.0;
  double step = n.integer ? 1.0 : 0.1;
  if (n.multiple_of && *n.multiple_of > 0) step = *n.multiple_of;
  double result = direction > 0 ? current + step : current - step;
  if (n.minimum) {
    // An exclusive bound is passed by one step: with an exclusive minimum of 0 and a step of 1,
    // Down from 0 gives -1 and then 1.
    if (n.exclusive_minimum && result <= *n.minimum) result = *n.minimum + step;
    if (!n.exclusive_minimum && result < *n.minimum) result = *n.minimum;
  }
  if (n.maximum) {
    if (n.exclusive_maximum && result >= *n.maximum) result = *n.maximum - step;
    if (!n.exclusive_maximum && result > *n.maximum) result = *n.maximum;
  }
  if (n.multiple_of && *n.multiple_of > 0) result = std::round(result / *n.multiple_of) * *n.multiple_of;
  if (n.integer) {
    field.value = platform::fixed_decimal(result, 0);
    return;
  }
  std::string written = platform::fixed_decimal(result, 6);
  // Only a text with a point loses its trailing zeros, so "2.500000" becomes "2.5" and "3.000000"
  // becomes "3", while "100" keeps its zeros.
  if (written.find('.') != std::string::npos) {
    written.erase(written.find_last_not_of('0') + 1);
    if (written.ends_with('.')) written.pop_back();
  }
  field.value = std::move(written);
}

bool should_fetch_options(const FormField& field, OptionsClock::time_point now) {
  if (!field.options_cmd) return false;
  if (!field.options_loaded) return true;
  // Choices loaded without an expiry are kept and never fetched again.
  return field.options_fresh_until && now > *field.options_fresh_until;
}

void erase_list_tail(std::string& text) {
  if (text.empty() || (text.back() != ' ' && text.back() != ',')) return erase_last_char(text);
  // Trailing separators go first, then everything from the last comma on: "a, b, " becomes "a, b"
  // and then "a", and "b, " becomes empty.
  text.erase(text.find_last_not_of(" ,") + 1);
  const size_t comma = text.rfind(',');
  text.erase(comma == std::string::npos ? 0 : comma);
}

void erase_last_char(std::string& text) {
  if (text.empty()) return;
  // Steps back over at most three UTF-8 continuation bytes, so a two-byte "é" goes whole from its
  // lead byte.
  size_t start = text.size() - 1;
  while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  text.erase(start);
}

bool number_accepts(const std::string& text, bool integer, char32_t c) {
  if (c >= '0' && c <= '9') return true;
  // Judged on the text as it stands, so a minus is accepted only into an empty field.
  if (c == '-') return text.empty();
  return c == '.' && !integer && text.find('.') == std::string::npos;
}

}  // namespace dyx::forms
