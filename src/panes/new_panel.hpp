#pragma once
#include <memory>
#include <string>

#include "model/menu_item.hpp"
#include "state/app_state.hpp"
#include "state/panel_state.hpp"
#include "state/widget.hpp"

namespace dyx::widgets {

inline constexpr const char* kPaneBTitle = "Pane B";

// Both panes empty, an empty viewer titled "Pane B" as content, side by side, even split.
state::PanelState default_panel_state();

// The default panel with the layout and ratio of a panel entry.
state::PanelState panel_state_for(const model::MenuItem& item);

// A viewer of `text` for pane B, titled with the entry's pane_b_title or "Pane B".
std::unique_ptr<state::Widget> pane_b_viewer(const state::AppState& state, std::string text);

}  // namespace dyx::widgets
