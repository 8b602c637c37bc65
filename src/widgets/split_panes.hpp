#pragma once
#include <array>
#include <string_view>

#include "model/panel_settings.hpp"
#include "state/panel_state.hpp"
#include "tui/frame.hpp"

namespace dyx::widgets {

// The two parts of a panel: side by side or stacked, in the ratio's shares.
std::array<tui::Rect, 2> split_by_panel(tui::Rect area, model::PanelLayout layout, model::PanelRatio ratio);

struct SubPane {
  std::string_view title;
  const state::PaneData* data;
};

// Two boxed panes, each showing its error (each line in red, then a blank line) and its text, neither wrapped
// nor scrolled, or "Loading…" while its load runs; the focused one has the orange border.
void draw_split_panes(tui::Frame& frame, tui::Rect area, SubPane a, SubPane b, model::PanelLayout layout,
                      model::PanelRatio ratio, bool focus_b);

}  // namespace dyx::widgets
