#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/line_text.hpp"
#include "state/text_view.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/text_rows.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::widgets {

// A titled, scrollable box of text, always word-wrapped. The scroll offset counts displayed rows, and so does
// its limit: the last row of any text can be reached.
class JsonViewerWidget : public TextBoxWidget {
 public:
  static std::unique_ptr<JsonViewerWidget> from_text(std::string title, std::string text);

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;

  const std::string& title() const { return title_; }
  const std::string& text() const { return text_.str(); }
  // What "copy" takes: the whole text.
  std::optional<std::string> copy_text() const override { return text_.str(); }
  bool copies() const override { return true; }
  size_t scroll() const { return view_.scroll.offset; }
  size_t viewport_height() const { return view_.scroll.viewport; }
  // False: leading blanks of every displayed row are trimmed; true: they are kept.
  bool wrap() const { return view_.wrap; }

 private:
  JsonViewerWidget(std::string title, std::string text);
  const platform::LineText& searched_text() const override { return text_; }

  std::string title_;
  platform::LineText text_;
  tui::TextRowsCache rows_;
};

// A text in a bordered box under `title`, scrolled and searched as the output view is.
void draw_titled_text(tui::Frame& frame, tui::Rect area, std::string title, const platform::LineText& text,
                      state::TextView& view, tui::TextRowsCache& rows);

// The texts of the output view: an error and an answer, either may be missing.
struct OutputTexts {
  const std::optional<platform::LineText>& error;
  const std::optional<platform::LineText>& output;
};

// The output view: each line of the error in red, a blank line, then the output text, under "JSON Output".
// Records the view's sizes and lowers its offset to the last useful one.
void draw_json(tui::Frame& frame, tui::Rect area, OutputTexts texts, state::TextView& view, tui::TextRowsCache& rows);

}  // namespace dyx::widgets
