#pragma once
#include "tui/scroll_state.hpp"

namespace dyx::state {

// A scrolled box of word-wrapped text: the window over its displayed rows, and the wrap mode (false: the
// leading blanks of every displayed row are trimmed; true: they are kept).
struct TextView {
  tui::ScrollState scroll;
  bool wrap = false;
};

}  // namespace dyx::state
