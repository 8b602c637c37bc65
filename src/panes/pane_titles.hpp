#pragma once
// The titles of the two panes when nothing names them.
#include <string>
#include <string_view>

namespace dyx::panes {

inline constexpr const char* kPaneATitle = "Pane A";
inline constexpr const char* kPaneBTitle = "Pane B";
// What follows the pane's title for the kind of content it shows.
inline constexpr std::string_view kMarkdownTitleTail = " — Markdown";
inline constexpr std::string_view kMenuTitleTail = " — Menu";

inline std::string default_pane_title(bool pane_b, std::string_view tail) {
  return std::string(pane_b ? kPaneBTitle : kPaneATitle).append(tail);
}

}  // namespace dyx::panes
