#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "model/panel_settings.hpp"
#include "state/panel_state.hpp"
#include "tui/frame.hpp"
#include "tui/text.hpp"

namespace dyx::widgets {

// The two parts of a panel: side by side or stacked, in the ratio's shares.
std::array<tui::Rect, 2> split_by_panel(tui::Rect area, model::PanelLayout layout, model::PanelRatio ratio);

struct SubPane {
  std::string_view title;
  const state::PaneData* data;
};

// At most `rows` first lines of an error, in red (without colours: each led by "! "), each cut to what `columns`
// cells show; one line for an empty error.
std::vector<tui::Line> error_lines(std::string_view error, size_t rows, uint16_t columns, bool colors);

// A pane's content widget that an error came after: the error's first lines on top (a third of the area at
// most, one row at least), the widget below them.
void draw_error_over(tui::Frame& frame, tui::Rect area, std::string_view error, state::Widget& widget, bool focused,
                     uint64_t tick);

// Two boxed panes, each showing its error (each line in red, then a blank line) and its text, neither wrapped
// nor scrolled, or "Loading…" while its load runs; the focused one has the orange border.
void draw_split_panes(tui::Frame& frame, tui::Rect area, SubPane a, SubPane b, model::PanelLayout layout,
                      model::PanelRatio ratio, bool focus_b);

}  // namespace dyx::widgets
