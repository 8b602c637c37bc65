#include "ui/copy.hpp"

namespace dyx::ui {

std::string copy_to_clipboard(tui::Terminal& terminal, std::optional<std::string_view> text) {
  if (!text || text->empty()) return "Nothing to copy";
  if (text->size() > kCopyMaxBytes) return "Too large to copy";
  if (auto sent = terminal.set_clipboard(*text); !sent) return "Copy failed: " + sent.error();
  return "Copied " + std::to_string(text->size()) + (text->size() == 1 ? " byte" : " bytes");
}

std::optional<std::string_view> output_copy_text(const state::AppState& app) {
  if (app.output_text && !app.output_text->str().empty()) return app.output_text->str();
  if (app.error_text) return app.error_text->str();
  return std::nullopt;
}

}  // namespace dyx::ui
