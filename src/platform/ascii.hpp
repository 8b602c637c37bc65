#pragma once
// Letter case of configuration words: only A–Z fold, so no locale and no other script can change a keyword.
#include <string>

namespace dyx::platform {

inline std::string ascii_lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace dyx::platform
