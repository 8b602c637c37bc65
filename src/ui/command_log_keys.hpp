#pragma once
// The keys of the command log's view: "L" opens it; its list moves a chosen row, searches and copies its rows,
// Enter opens a row's details and Esc goes back to the view it was opened over. The details scroll and search as
// the output view does, and Esc goes back to the list.
#include "state/app_state.hpp"
#include "state/key_map.hpp"
#include "widgets/text_box_keys.hpp"

namespace dyx::ui {

namespace keys {
void open_command_log(state::AppState& app, state::KeyResult& result);
// The chosen row's details, as Enter opens them.
void open_command_details(state::AppState& app, state::KeyResult& result);
}  // namespace keys

state::KeyTable<state::AppState> command_log_keys();
state::KeyTable<state::AppState> command_details_keys();

// The details' text box. Precondition: the details are open.
widgets::TextBox command_details_box(state::TextView& view, const state::AppState& app);

}  // namespace dyx::ui
