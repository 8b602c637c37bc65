#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/text_view.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"
#include "tui/row_index.hpp"
#include "tui/text.hpp"
#include "widgets/code_colours.hpp"
#include "widgets/markdown_lines.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::widgets {

// A titled, scrollable Markdown document: headings in bold, fenced code blocks highlighted. The document is
// prepared once, cheaply, when the widget is built, its code plain; a worker colours the code blocks, those in
// view first, and each drawing shows the colours ready by then. Drawing only picks the visible lines. The scroll
// offset counts displayed (wrapped) rows and reaches the last row of any document.
class MarkdownWidget : public TextBoxWidget {
 public:
  static std::unique_ptr<MarkdownWidget> from_text(std::string title, std::string_view text);
  // The document shown for a file that could not be read (missing, not a regular file, too large, not UTF-8): it
  // names the path, not the reason.
  static std::unique_ptr<MarkdownWidget> unreadable(std::string title, const std::string& path);
  ~MarkdownWidget() override;

  // At the window and in the wrap mode of `shown`, as far as this document reaches: a document read again stays
  // where the reader was.
  void keep_place(const state::TextView& shown);

  // The worker that colours the code blocks, to start once the widget is placed; none without code.
  state::Effects startup() const;

  void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) override;

  const std::string& title() const { return title_; }
  const std::vector<tui::Line>& lines() const { return lines_; }
  // What "copy" takes: the Markdown source.
  std::optional<std::string> copy_text() const override { return source_; }
  bool copies() const override { return true; }
  size_t scroll() const { return view_.scroll.offset; }
  size_t viewport_height() const { return view_.scroll.viewport; }
  // True: the indentation of every displayed row is kept; false: leading blanks are trimmed.
  bool wrap() const { return view_.wrap; }

 private:
  MarkdownWidget(std::string title, std::string source, MarkdownDocument document);

  // Puts the blocks coloured since the last drawing in place of their plain lines.
  void take_colours();
  // Rows of every line at this width in the current wrap mode, rebuilt only when either changes.
  void index_rows(uint16_t width);
  // The document's lines without their styles, built when first searched.
  const platform::LineText& searched_text() const override;
  // Moves the window to the match to reveal, if any.
  void reveal_match(uint16_t width);

  std::string title_;
  std::string source_;
  std::vector<tui::Line> lines_;
  // Null for a document without code.
  std::shared_ptr<CodeColours> colours_;
  mutable std::optional<platform::LineText> plain_;

  tui::RowIndex rows_;
  bool rows_built_ = false;
  uint16_t rows_width_ = 0;
  bool rows_wrap_ = true;
};

}  // namespace dyx::widgets
