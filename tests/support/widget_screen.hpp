#pragma once
// Draws a pane widget into an in-memory screen and returns its rows as text; the buffer stays for style checks.
#include <cstdint>
#include <string>
#include <vector>

#include "state/widget.hpp"
#include "tui/buffer.hpp"
#include "tui/frame.hpp"

namespace dyx::testing {

struct WidgetScreen {
  tui::Buffer buffer;

  WidgetScreen(uint16_t width, uint16_t height) : buffer(tui::Rect{0, 0, width, height}) {}
  std::vector<std::string> draw(state::Widget& widget, bool focused = false, uint64_t tick = 0) {
    buffer.reset();
    tui::Frame frame(buffer);
    widget.render(frame, buffer.area(), focused, tick);
    return buffer.lines();
  }
};

// "line 0\nline 1\n…", `count` lines.
inline std::string numbered_lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

}  // namespace dyx::testing
