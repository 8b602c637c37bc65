#pragma once
// What lies under the mouse pointer, found from the screen's layout as it was last drawn.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "state/app_state.hpp"
#include "tui/rect.hpp"
#include "ui/screen_layout.hpp"

namespace dyx::ui {

struct Hit {
  enum class Target : uint8_t { Nothing, Banner, Menu, Output, CommandLog, Content, Status, Footer };
  Target target = Target::Nothing;
  // The target's whole rectangle, border included, so that a widget can be told where in it the pointer is.
  tui::Rect area;
  // Menu: the navigation row under the pointer, when it points at one; the command log's list: its row there.
  std::optional<size_t> row;
};

// The view, pane or row at (column, row) of the screen.
Hit hit_test(const ScreenLayout& layout, const state::AppState& app, uint16_t column, uint16_t row);

}  // namespace dyx::ui
