#include "tui/pasted_text.hpp"

#include <algorithm>

#include "tui/unicode.hpp"

namespace dyx::tui {
namespace {

constexpr std::string_view kLineBreaks = "\r\n";

// The length of the line break at `pos` (CR LF counts as one).
size_t break_length(std::string_view text, size_t pos) {
  return text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
}

}  // namespace

PastedLine first_pasted_line(std::string_view pasted, size_t max_bytes) {
  // Two scans for one byte each are much faster than one for either on a long paste without a break.
  const size_t end = std::min(pasted.find('\n'), pasted.find('\r'));
  const std::string_view line = pasted.substr(0, std::min(end, max_bytes));
  const bool rest_dropped =
      end != std::string_view::npos && pasted.find_first_not_of(kLineBreaks, end) != std::string_view::npos;
  return {sanitize(line), rest_dropped};
}

std::vector<std::string> pasted_lines(std::string_view pasted) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = pasted.find_first_of(kLineBreaks); end != std::string_view::npos;
       end = pasted.find_first_of(kLineBreaks, start)) {
    lines.push_back(sanitize(pasted.substr(start, end - start)));
    start = end + break_length(pasted, end);
  }
  lines.push_back(sanitize(pasted.substr(start)));
  return lines;
}

}  // namespace dyx::tui
