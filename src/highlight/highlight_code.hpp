#pragma once
// Syntax colouring of code blocks. The highlighter is loaded on the first call, never at start-up.
#include <optional>
#include <string_view>
#include <vector>

#include "tui/text.hpp"

namespace dyx::highlight {

// One styled line per piece of `code` cut at line feeds (a final empty piece kept): foreground colour, bold and
// italic from the theme, no background. An absent, empty or unknown language gives plain text in the theme's
// normal colour; a line the highlighter cannot process comes back empty. Safe to call from any thread.
std::vector<tui::Line> highlight_code(std::string_view code, std::optional<std::string_view> language);

// The pieces of `code` between line feeds, a final empty piece kept: highlight_code gives one line per piece.
std::vector<std::string_view> code_lines(std::string_view code);

}  // namespace dyx::highlight
