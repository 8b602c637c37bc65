#pragma once
// Search in one view, as its keys drive it: "/" opens an empty prompt (↑ there brings the last query back),
// Enter searches from the view's top line, Esc closes the prompt, "n" and "N" step through the matches. The view
// keeps one, maps those keys to it in its key table, moves to current() after a step, draws its marks in the
// visible lines and its prompt at the bottom.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/line_text.hpp"
#include "tui/buffer.hpp"
#include "tui/key.hpp"
#include "tui/prompt_line.hpp"
#include "tui/rect.hpp"
#include "tui/text_search.hpp"

namespace dyx::tui {

class ViewSearch {
 public:
  void open();
  bool prompting() const { return prompt_.has_value(); }
  // Keys of the open prompt: a character typed, the last one taken.
  void type(const KeyEvent& key);
  void erase();
  // The prompt is open and empty, and a query was searched before.
  bool can_recall() const;
  // That query, back in the prompt.
  void recall();
  // Closes the prompt and keeps the search there was.
  void cancel() { prompt_.reset(); }
  // Closes the prompt and searches `text` for its query from line `top`, an empty query ending the search; true
  // when a query was searched.
  bool submit(const platform::LineText& text, size_t top);
  // Pasted text typed into the open prompt (PromptLine::paste); false when it is closed.
  bool paste(std::string_view pasted) { return prompt_ && prompt_->paste(pasted); }

  // A text other than the one searched (a live log's new snapshot) is searched again from where the current match
  // was, so that "n" goes on after it and "N" before it. `dropped`: the lines the text lost at its front since it
  // was searched (a bounded log drops its oldest), which move the match up; a match among them is gone, and so is
  // none at all: the new text is searched from its top.
  void next(const platform::LineText& text, size_t dropped = 0);
  void previous(const platform::LineText& text, size_t dropped = 0);

  const TextSearch& search() const { return search_; }
  const std::optional<SearchHit>& current() const { return search_.current(); }
  // "match k of n" or "no match" once a query was searched; nothing before.
  std::optional<std::string> status() const;

  void render_prompt(Rect area, Buffer& buffer) const;

 private:
  // Searches `text` again when it is not the one searched; true when the new search stands on the old match.
  bool follow(const platform::LineText& text, size_t dropped);

  std::optional<PromptLine> prompt_;
  TextSearch search_;
  uint64_t searched_ = 0;  // identity of the text searched
  std::string last_query_;
};

}  // namespace dyx::tui
