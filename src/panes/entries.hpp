#pragma once
// Menu entries whose content is a pane widget, as plans for pane B.
#include "model/menu_item.hpp"
#include "panes/plan.hpp"
#include "state/supervision.hpp"

namespace dyx::panes {

// Under the entry's pane_b_title or "Pane B — Markdown": the file of its path, or an empty document without one.
Plan markdown_entry(const model::MenuItem& item);

// Its commands, with its settings; the running supervision of the same, if there is one.
Plan watchdog_entry(const model::MenuItem& item, state::Supervisions& supervisions);

// Its layout and size; sub-pane A from pane_a_cmd or pane_a_yaml, sub-pane B from pane_b_cmd or pane_b_yaml.
Plan nested_panel_entry(const model::MenuItem& item);

// The children list of a lazy or autoload entry, to be shown as JSON; "Loading…" under the entry's pane_b_title
// or "Pane B" until it arrives.
Plan children_entry(const model::MenuItem& item);

}  // namespace dyx::panes
