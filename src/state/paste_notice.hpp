#pragma once
// What a paste tells the user when it could not go in whole.
#include <string_view>

#include "state/key_map.hpp"

namespace dyx::state {

inline constexpr std::string_view kPasteCutText = "Pasted the first line only: the rest was dropped";
inline constexpr std::string_view kPasteTooLargeText = "Paste too large (limit 1 MiB): nothing was pasted";

// A paste taken by a one-line input: a toast when its later lines were dropped.
inline KeyResult pasted_line(bool rest_dropped) {
  KeyResult result;
  result.used = true;
  if (rest_dropped) result.effects.push_back(effects::ShowToast{std::string(kPasteCutText), 3, ToastLevel::Info});
  return result;
}

}  // namespace dyx::state
