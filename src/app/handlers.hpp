#pragma once
// One handler per message, grouped in files by the kind of message.
#include <optional>

#include "state/app_msg.hpp"
#include "state/app_state.hpp"
#include "state/effect.hpp"

namespace dyx::app {

// activate.cpp
state::Effects handle(state::AppState& state, state::msgs::ActivateMenuItem msg);
state::Effects handle(state::AppState& state, state::msgs::ActivateChild msg);
state::Effects handle(state::AppState& state, state::msgs::RefreshMenuItem msg);
state::Effects handle(state::AppState& state, state::msgs::RefreshChild msg);
state::Effects handle(state::AppState& state, state::msgs::StartAutoloads msg);

// children_loaded.cpp
state::Effects handle(state::AppState& state, state::msgs::MenuChildrenLoaded msg);
state::Effects handle(state::AppState& state, state::msgs::ValueChildrenLoaded msg);
state::Effects handle(state::AppState& state, state::msgs::OpenNodeError msg);

// pane_loaded.cpp
state::Effects handle(state::AppState& state, state::msgs::PaneCmdLoaded msg);
// A pane's answer placed: a widget spec asks for a further load or becomes a widget, a pane definition document
// sets the pane up, anything else is shown as JSON.
void show_pane_value(state::AppState& state, state::Effects& effects, bool pane_b, Json value);
state::Effects handle(state::AppState& state, state::msgs::SubPaneLoaded msg);
state::Effects handle(state::AppState& state, state::effects::ClearPane msg);

// pane_answers.cpp
state::Effects handle(state::AppState& state, state::msgs::PaneChildrenLoaded msg);
state::Effects handle(state::AppState& state, state::msgs::MarkdownLoaded msg);
state::Effects handle(state::AppState& state, state::msgs::FormSchemaLoaded msg);

// activate_in_panel.cpp: an entry chosen in a menu inside the focused panel. Nothing when the entry is of a kind
// that only the navigation rules handle.
std::optional<state::Effects> activate_in_panel(state::AppState& state, const model::MenuItem& item);

// discard_question.cpp: true when the message would replace pane B's unsaved changes; it is held then, and the
// question about them shown, until the user answers.
bool held_for_question(state::AppState& state, state::AppMsg& msg);

// submit_finished.cpp
state::Effects handle(state::AppState& state, state::msgs::SubmitFinished msg);

// options_loaded.cpp
state::Effects handle(state::AppState& state, state::msgs::OptionsLoaded msg);

// progress.cpp
state::Effects handle(state::AppState& state, state::msgs::Progress msg);
state::Effects handle(state::AppState& state, state::msgs::ProgressDone msg);

// config_reread.cpp
state::Effects handle(state::AppState& state, state::msgs::ConfigReread msg);

// document_reread.cpp
state::Effects handle(state::AppState& state, state::msgs::DocumentReread msg);
// command_log.cpp
state::Effects handle(state::AppState& state, state::msgs::CommandLogTaken msg);

// notices.cpp
state::Effects handle(state::AppState& state, state::msgs::Tick msg);
state::Effects handle(state::AppState& state, state::effects::ShowToast msg);
state::Effects handle(state::AppState& state, state::msgs::SubmitStarted msg);
state::Effects handle(state::AppState& state, state::msgs::SubmitEnded msg);
state::Effects handle(state::AppState& state, state::msgs::OptionsRequested msg);

}  // namespace dyx::app
