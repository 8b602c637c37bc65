#pragma once
// Password values never reach the screen: texts that may carry them show a mask instead.
#include <cstddef>
#include <string>
#include <vector>

namespace dyx::platform {

inline constexpr const char* kMaskedValue = "••••••";
// A shorter password is masked only where it stands as a value: hidden inside words it would mask their letters
// and tell which they are.
inline constexpr size_t kShortestMaskedInText = 4;

// The text with the secrets (as typed or as written inside a JSON string) replaced by the mask: every occurrence of
// a secret of kShortestMaskedInText characters or more; a shorter one only where it stands as a value, that is a
// whole text, a whole word, a whole quoted string or what follows "=" up to the end of its word.
std::string hide_secrets(std::string text, const std::vector<std::string>& secrets);

}  // namespace dyx::platform
