#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"

namespace dyx::widgets {

// A titled, scrollable Markdown document: headings in bold, fenced code blocks highlighted.
class MarkdownWidget : public state::Widget {
 public:
  static std::unique_ptr<MarkdownWidget> from_text(std::string title, std::string_view text);
  // An unreadable file gives a document naming the path.
  static std::unique_ptr<MarkdownWidget> from_path(std::string title, const std::string& path);

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  state::Effects on_key(tui::KeyCode key) override;

  const std::string& title() const { return title_; }

 private:
  MarkdownWidget(std::string title, std::string text) : title_(std::move(title)), text_(std::move(text)) {}

  std::string title_;
  std::string text_;
};

}  // namespace dyx::widgets
