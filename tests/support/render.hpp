#pragma once
// Draws one toolkit widget into a fresh buffer of the given size and returns its rows as text.
#include <cstdint>
#include <string>
#include <vector>

#include "tui/buffer.hpp"

namespace dyx::testing {

template <class Widget>
std::vector<std::string> render_lines(const Widget& widget, uint16_t width, uint16_t height) {
  tui::Buffer buffer(tui::Rect{0, 0, width, height});
  widget.render(buffer.area(), buffer);
  return buffer.lines();
}

}  // namespace dyx::testing
