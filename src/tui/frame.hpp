#pragma once
#include "tui/buffer.hpp"
#include "tui/rect.hpp"

namespace dyx::tui {

// One frame being drawn: the whole terminal's buffer.
class Frame {
 public:
  explicit Frame(Buffer& buffer, bool colors = true) : buffer_(&buffer), colors_(colors) {}

  Rect area() const { return buffer_->area(); }
  Buffer& buffer() { return *buffer_; }
  // Whether the surface shows colours (Backend::colors).
  bool colors() const { return colors_; }
  // Any widget with `void render(Rect, Buffer&) const`.
  template <class W>
  void render_widget(const W& widget, Rect area) {
    widget.render(area, *buffer_);
  }

 private:
  Buffer* buffer_;
  bool colors_;
};

}  // namespace dyx::tui
