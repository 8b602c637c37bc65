#pragma once
// Tests look at the concrete widget behind the interface; the program never does.
#include "state/widget.hpp"

namespace dyx::state {

// Null when the widget is of another type.
template <class T>
T* widget_as(Widget* widget) {
  return dynamic_cast<T*>(widget);
}
template <class T>
const T* widget_as(const Widget* widget) {
  return dynamic_cast<const T*>(widget);
}

}  // namespace dyx::state
