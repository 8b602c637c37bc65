#pragma once
// Search in one view, as its keys drive it: "/" opens the prompt (with the last query), Enter searches from the
// view's top line, Esc closes the prompt, "n" and "N" step through the matches. The view keeps one, feeds it those
// keys, moves to current() after a step, draws its marks in the visible lines and its prompt at the bottom.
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
  enum class Outcome : uint8_t { Editing, Closed, Searched };

  void open();
  bool prompting() const { return prompt_.has_value(); }
  // A key while the prompt is open. Enter closes it and searches `text` from line `top`, an empty query ending the
  // search; Esc closes it and keeps the search there was.
  Outcome on_prompt_key(const KeyEvent& key, const platform::LineText& text, size_t top);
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
