#pragma once
// The record of the files pane B's content was read from, kept as their answers land, and the files on screen
// that each tick looks at.
#include <string>
#include <vector>

#include "state/app_state.hpp"
#include "state/shown_documents.hpp"

namespace dyx::app {

// An answer placed in pane B, read from `file` (empty: a command's). The first answer of a chain of loads starts
// the record afresh; a later one adds to it.
void note_pane_b_answer(state::AppState& state, const std::string& file);
// A Markdown file whose text (or whose failure) pane B shows under `title`.
void note_markdown(state::AppState& state, const std::string& file, std::string title);
// A sub-pane of the nested panel shows the answer read from `file` (empty: a command's) instead of its last one.
void note_sub_pane(state::AppState& state, bool sub_b, const std::string& file);

// The documents placed in the panel as it shows now; nothing while the panel is not on screen.
std::vector<state::PlacedDocument>* placed_on_screen(state::AppState& state);

// What a tick looks at: the documents of the panel on screen, and the logo.
std::vector<state::ShownDocument> documents_on_screen(const state::AppState& state);

}  // namespace dyx::app
