#include "ui/hit_test.hpp"

#include "nav/flatten.hpp"
#include "platform/saturating.hpp"

namespace dyx::ui {
namespace {

using Target = Hit::Target;

// The row drawn at (x, y) inside the border of a list in `area` that showed `window`, its count and viewport
// those of the drawing.
std::optional<size_t> row_at(tui::Rect area, const tui::ScrollState& window, uint16_t x, uint16_t y) {
  if (x <= area.x || x + 1u >= area.right() || y <= area.y || size_t(y - area.y) > window.viewport) {
    return std::nullopt;
  }
  const size_t row = window.first_shown() + (y - area.y - 1u);
  if (row >= window.count) return std::nullopt;
  return row;
}

// The navigation row at (x, y), by the window the list drew.
std::optional<size_t> menu_row_at(tui::Rect area, const state::AppState& app, uint16_t x, uint16_t y) {
  tui::ScrollState window = app.menu;
  window.count = nav::flatten_nodes(app).size();
  window.viewport = sat::sub<uint16_t>(area.height, 2);
  return row_at(area, window, x, y);
}

// The command log's row at (x, y); none while a command's details are shown.
std::optional<size_t> command_log_row_at(tui::Rect area, const state::CommandLogView& log, uint16_t x, uint16_t y) {
  if (log.details) return std::nullopt;
  return row_at(area, log.list.scroll, x, y);
}

}  // namespace

Hit hit_test(const ScreenLayout& layout, const state::AppState& app, uint16_t column, uint16_t row) {
  const auto in = [&](tui::Rect area) { return area.contains(column, row); };
  if (in(layout.menu)) return Hit{Target::Menu, layout.menu, menu_row_at(layout.menu, app, column, row)};
  if (in(layout.content)) return Hit{Target::Content, layout.content, std::nullopt};
  if (in(layout.body) && app.view == state::View::Json) return Hit{Target::Output, layout.body, std::nullopt};
  if (in(layout.body) && app.view == state::View::CommandLog && app.command_log) {
    return Hit{Target::CommandLog, layout.body, command_log_row_at(layout.body, *app.command_log, column, row)};
  }
  if (in(layout.banner)) return Hit{Target::Banner, layout.banner, std::nullopt};
  if (in(layout.status)) return Hit{Target::Status, layout.status, std::nullopt};
  if (in(layout.footer)) return Hit{Target::Footer, layout.footer, std::nullopt};
  return Hit{};
}

}  // namespace dyx::ui
