#pragma once
// The panel an entry opens: both panes empty, and an empty viewer as pane B's content.
#include "model/menu_item.hpp"
#include "model/panel_settings.hpp"
#include "panes/pane_titles.hpp"
#include "state/panel_state.hpp"

namespace dyx::panes {

state::PanelState new_panel(model::PanelLayout layout = model::PanelLayout::Horizontal,
                            model::PanelRatio ratio = model::PanelRatio::Even);

// With the layout and ratio of a panel entry.
state::PanelState new_panel(const model::MenuItem& item);

}  // namespace dyx::panes
