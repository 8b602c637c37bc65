#pragma once
// What a mouse gesture does where it lands: the wheel scrolls what lies under the pointer (a list moves its
// selection, a pane widget answers it as it sees fit), a click on a menu row selects it and a double click opens
// it, a click on a pane gives it the keyboard.
#include "state/app_state.hpp"
#include "tui/mouse_gestures.hpp"
#include "ui/runtime.hpp"
#include "ui/screen_layout.hpp"

namespace dyx::ui {

// Rows a wheel notch scrolls.
inline constexpr int kWheelRows = 3;

void apply_gesture(state::AppState& app, Runtime& runtime, const ScreenLayout& layout, const tui::MouseGesture& gesture);

}  // namespace dyx::ui
