/*
 * Builds the text shown for a failed child. stderr_tail_lines keeps the last lines of its standard
 * error, and command_failed joins the shown line, those words, and the ending with its duration.
 */
#include "services/failure_report.hpp"

#include "platform/child_end_text.hpp"
#include "tui/strip_controls.hpp"

namespace dyx::services {

std::string stderr_tail_lines(std::string_view text, size_t lines) {
  const std::string clean = tui::strip_controls(text);
  std::string_view rest(clean);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  if (lines == 0) return {};
  size_t start = rest.size();  // the line feed before the lines kept so far
  // Each pass moves start to the previous line feed. For "a\nb\nc\n" with 2 lines, the trimmed
  // "a\nb\nc" yields start 3, then 1, and the result is "b\nc".
  for (size_t taken = 0; taken < lines; ++taken) {
    const size_t newline = start == 0 ? std::string_view::npos : rest.rfind('\n', start - 1);
    if (newline == std::string_view::npos) return std::string(rest);
    start = newline;
  }
  return std::string(rest.substr(start + 1));
}

std::string command_failed(std::string_view shown, std::string_view stderr_text, const platform::ChildEnd& end) {
  std::string text = "Command failed: ";
  text += shown;
  text += "\n";
  text += stderr_text;
  if (!stderr_text.empty() && stderr_text.back() != '\n') text += "\n";
  text += platform::ending_text(end) + " after " + platform::duration_text(end.ran);
  return text;
}

}  // namespace dyx::services
