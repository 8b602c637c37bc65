#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/line_text.hpp"
#include "state/app_state.hpp"
#include "state/widget.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/text_rows.hpp"

namespace dyx::widgets {

// A titled, scrollable box of text, always word-wrapped. The scroll offset counts displayed rows, and so does
// its limit: the last row of any text can be reached.
class JsonViewerWidget : public state::Widget {
 public:
  static std::unique_ptr<JsonViewerWidget> from_text(std::string title, std::string text);

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;
  state::Effects on_key(tui::KeyCode key) override;

  const std::string& title() const { return title_; }
  const std::string& text() const { return text_.str(); }
  // What "copy" takes: the whole text.
  std::string copy_text() const { return text_.str(); }
  size_t scroll() const { return scroll_; }
  uint16_t viewport_height() const { return viewport_height_; }
  // False: leading blanks of every displayed row are trimmed; true: they are kept.
  bool wrap() const { return wrap_; }

 private:
  JsonViewerWidget(std::string title, std::string text) : title_(std::move(title)), text_(std::move(text)) {}

  std::string title_;
  platform::LineText text_;
  size_t scroll_ = 0;
  uint16_t viewport_height_ = 0;
  // Displayed rows at the last drawing; before it, End goes by the lines of the text.
  std::optional<size_t> row_count_;
  bool wrap_ = false;
  tui::TextRowsCache rows_;
};

// The output view: each line of the error in red, a blank line, then the output text, under "JSON Output".
// Writes the view sizes back.
void draw_json(tui::Frame& frame, tui::Rect area, state::AppState& state);

}  // namespace dyx::widgets
