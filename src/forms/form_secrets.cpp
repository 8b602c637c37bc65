#include "forms/form_secrets.hpp"

#include <algorithm>
#include <string_view>

#include "platform/json.hpp"

namespace dyx::forms {

std::vector<std::string> secrets_of(const FormState& form) {
  std::vector<std::string> secrets;
  for (const FormField& field : form.fields) {
    const std::string* text = field.text();
    if (!field.is<kinds::Password>() || text == nullptr || text->empty()) continue;
    secrets.push_back(*text);
    const std::string quoted = compact_json(Json(*text));
    std::string escaped = quoted.substr(1, quoted.size() - 2);
    if (escaped != *text) secrets.push_back(std::move(escaped));
  }
  // Longer first, so a secret that holds another is masked whole.
  std::sort(secrets.begin(), secrets.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return secrets;
}

std::string hide_secrets(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(secret, from)) != std::string::npos; from = at + secret.size()) {
      out.append(text, from, at - from);
      out += kMaskedValue;
    }
    if (from == 0) continue;
    out.append(text, from);
    text = std::move(out);
  }
  return text;
}

}  // namespace dyx::forms
