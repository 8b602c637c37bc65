/*
 * Sends a view's text to the clipboard through the terminal and answers with a status-line
 * message; output_copy_text chooses the text that the output view offers.
 */
#include "ui/copy.hpp"

#include "tui/strip_controls.hpp"

namespace dyx::ui {

std::string copy_to_clipboard(tui::Terminal& terminal, std::optional<std::string_view> text) {
  const std::string plain = text ? tui::strip_controls(*text) : std::string();
  if (plain.empty()) return "Nothing to copy";
  // The limit is measured after stripping, so control bytes that were removed do not count toward
  // it.
  if (plain.size() > kCopyMaxBytes) {
    // The limit is rounded up to whole KiB: kCopyMaxBytes is 786426, and (786426 + 1023) / 1024
    // gives 768.
    return "Too large to copy (limit " + std::to_string((kCopyMaxBytes + 1023) / 1024) + " KiB)";
  }
  if (auto sent = terminal.set_clipboard(plain); !sent) return "Copy failed: " + sent.error();
  return "Sent " + std::to_string(plain.size()) + (plain.size() == 1 ? " byte" : " bytes") +
         " to the terminal's clipboard";
}

std::optional<std::string_view> output_copy_text(const state::AppState& app) {
  // An empty answer falls through to the error text, which is returned even when it is empty
  // itself.
  if (app.output_text && !app.output_text->str().empty()) return app.output_text->str();
  if (app.error_text) return app.error_text->str();
  return std::nullopt;
}

}  // namespace dyx::ui
