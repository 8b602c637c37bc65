#pragma once
// Text coloured by a program with SGR escape sequences ("ESC [ 1 ; 31 m"), read into plain text and the styles
// those sequences gave it, so that it is parsed once and drawn without control bytes ever reaching the terminal.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tui/style.hpp"
#include "tui/text.hpp"

namespace dyx::tui {

// `style` holds from byte `begin` of the text up to the next run; the text before the first run is unstyled.
struct StyleRun {
  uint32_t begin = 0;
  Style style;

  friend bool operator==(const StyleRun&, const StyleRun&) = default;
};

struct StyledText {
  std::string text;
  std::vector<StyleRun> runs;
};

// The text as strip_controls leaves it, and the styles of its SGR sequences: the 16 colours, the 256 indexed and
// RGB ones (";" or ":" between their parts), bold, dim, italic, underline, reverse, their ends and the resets.
// Every other sequence, and what a malformed one asks beyond its first fault, changes no style.
StyledText parse_sgr(std::string_view text);

// The first `bytes` of the text as a line of spans, one per run.
Line styled_line(std::string_view text, std::span<const StyleRun> runs);

}  // namespace dyx::tui
