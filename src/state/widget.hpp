#pragma once
#include <cstdint>

#include "state/effect.hpp"
#include "tui/key.hpp"
#include "tui/rect.hpp"

namespace dyx::tui {
class Frame;
}

namespace dyx::state {

// A pane widget: drawn into the panel's content area, fed keys while the pane has the focus.
class Widget {
 public:
  virtual ~Widget() = default;
  // May update the widget's own view state (visible height, clamped scroll).
  virtual void render(tui::Frame& frame, tui::Rect area, bool focused, uint64_t tick) = 0;
  virtual Effects on_key(tui::KeyCode key) = 0;
};

// Type-safe downcast: null when the widget is of another type.
template <class T>
T* widget_as(Widget* widget) {
  return dynamic_cast<T*>(widget);
}
template <class T>
const T* widget_as(const Widget* widget) {
  return dynamic_cast<const T*>(widget);
}

}  // namespace dyx::state
