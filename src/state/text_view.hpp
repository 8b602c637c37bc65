#pragma once
#include <cstddef>
#include <optional>

#include "tui/scroll_state.hpp"
#include "tui/text_search.hpp"
#include "tui/view_search.hpp"

namespace dyx::state {

// A scrolled box of word-wrapped text: the window over its displayed rows, the wrap mode (false: the leading
// blanks of every displayed row are trimmed; true: they are kept), and its search.
struct TextView {
  tui::ScrollState scroll;
  bool wrap = false;
  tui::ViewSearch search;
  // The line at the top of the box as last drawn: where a new search starts.
  size_t top_line = 0;
  // A match to bring into view when next drawn, which knows the rows it lies in.
  std::optional<tui::SearchHit> reveal;
};

}  // namespace dyx::state
