#pragma once
// How an error line looks: red, and where colours do not show, led by a mark instead, so that it still differs
// from the output around it.
#include <string>
#include <string_view>

#include "tui/style.hpp"

namespace dyx::tui {

inline constexpr Style kErrorStyle = Style{}.with_fg(colors::Red);
inline constexpr std::string_view kErrorMark = "! ";

// The line as an error line shows it: marked when colours are off.
inline std::string error_text(std::string_view line, bool colors) {
  std::string shown(colors ? "" : kErrorMark);
  shown += line;
  return shown;
}

}  // namespace dyx::tui
