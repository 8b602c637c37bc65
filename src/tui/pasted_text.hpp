#pragma once
// Pasted text made fit to be typed in: line breaks found whichever way the terminal sends them (CR, LF, CR LF),
// and each line cleaned as drawing cleans text (a tab becomes a blank, other control characters go).
#include <string>
#include <string_view>
#include <vector>

namespace dyx::tui {

// For one-line inputs: the text up to the first line break, and whether anything but line breaks followed it.
// Only the first `max_bytes` bytes of the line are cleaned: an input that holds no more needs no more.
struct PastedLine {
  std::string text;
  bool rest_dropped = false;
};
PastedLine first_pasted_line(std::string_view pasted, size_t max_bytes = std::string_view::npos);

// For multi-line inputs: every line, at least one.
std::vector<std::string> pasted_lines(std::string_view pasted);

}  // namespace dyx::tui
