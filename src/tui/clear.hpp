#pragma once
#include "tui/buffer.hpp"
#include "tui/rect.hpp"

namespace dyx::tui {

// Blanks a rectangle, for drawing a pop-up over what lies below.
struct Clear {
  void render(Rect area, Buffer& buf) const { buf.clear(area); }
};

}  // namespace dyx::tui
