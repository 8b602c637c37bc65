#include "platform/secret_mask.hpp"

#include <algorithm>
#include <string_view>

#include "platform/json.hpp"

namespace dyx::platform {
namespace {

// One way a secret can be written, and whether it is masked wherever it is found.
struct Written {
  std::string text;
  bool anywhere = false;
};

size_t characters(std::string_view text) {
  const auto starts_character = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  return size_t(std::count_if(text.begin(), text.end(), starts_character));
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool quote(char c) { return c == '"' || c == '\''; }

// A value starts at the start of the text, a word or a quoted string, or after "=".
bool opens_value(std::string_view text, size_t at) {
  return at == 0 || blank(text[at - 1]) || quote(text[at - 1]) || text[at - 1] == '=';
}
bool closes_value(std::string_view text, size_t end) {
  return end == text.size() || blank(text[end]) || quote(text[end]);
}

std::vector<Written> written_forms(const std::vector<std::string>& secrets) {
  std::vector<Written> forms;
  for (const std::string& secret : secrets) {
    const bool anywhere = characters(secret) >= kShortestMaskedInText;
    const std::string quoted = compact_json(Json(secret));
    std::string escaped = quoted.substr(1, quoted.size() - 2);
    if (escaped != secret) forms.push_back({std::move(escaped), anywhere});
    forms.push_back({secret, anywhere});
  }
  // Longer first, so a secret that holds another is masked whole.
  std::stable_sort(forms.begin(), forms.end(),
                   [](const Written& a, const Written& b) { return a.text.size() > b.text.size(); });
  return forms;
}

std::string mask(std::string text, const Written& secret) {
  std::string out;
  size_t from = 0;  // text before this is in `out`
  for (size_t at = text.find(secret.text); at != std::string::npos;) {
    const size_t end = at + secret.text.size();
    if (!secret.anywhere && !(opens_value(text, at) && closes_value(text, end))) {
      at = text.find(secret.text, at + 1);
      continue;
    }
    out.append(text, from, at - from);
    out += kMaskedValue;
    from = end;
    at = text.find(secret.text, end);
  }
  if (from == 0) return text;
  out.append(text, from);
  return out;
}

}  // namespace

std::string hide_secrets(std::string text, const std::vector<std::string>& secrets) {
  for (const Written& secret : written_forms(secrets)) text = mask(std::move(text), secret);
  return text;
}

}  // namespace dyx::platform
