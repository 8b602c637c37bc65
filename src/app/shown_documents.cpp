/*
 * Keeps state.shown_documents, the list of files the panel's panes were filled from, each with its
 * place, and tells which of them are on screen. Every note goes through current_record, which is
 * keyed on state.pane_serial, so entries of replaced panes never mix with new ones.
 */
#include "app/shown_documents.hpp"

#include <algorithm>
#include <utility>

namespace dyx::app {
namespace {

using state::DocumentPlace;
using state::ShownDocument;
using Kind = ShownDocument::Kind;

// The record, emptied first when it was kept for panes replaced since.
std::vector<state::PlacedDocument>& current_record(state::AppState& state) {
  // Example: a record kept at serial 3 after the panes are renewed to 4 is cleared by the first
  // note and stamped 4.
  state::ShownDocuments& shown = state.shown_documents;
  if (shown.pane_serial != state.pane_serial) {
    shown.pane_serial = state.pane_serial;
    shown.placed.clear();
  }
  return shown.placed;
}

void add(std::vector<state::PlacedDocument>& placed, state::PlacedDocument document) {
  // Duplicates are judged on place and document together; the title is ignored, so a second note
  // of one Markdown file under a new title keeps the first title.
  const auto same = [&document](const state::PlacedDocument& p) {
    return p.place == document.place && p.document == document.document;
  };
  if (std::none_of(placed.begin(), placed.end(), same)) placed.push_back(std::move(document));
}

bool panel_on_screen(const state::AppState& state) {
  // While renew_panes has moved the serial on and no note has come yet, the record is stale and
  // the panel's documents count as off screen.
  return state.view == state::View::Panel && state.panel && state.shown_documents.pane_serial == state.pane_serial;
}

}  // namespace

void note_pane_b_answer(state::AppState& state, const std::string& file) {
  auto& placed = current_record(state);
  // renew_panes resets pane_chain to zero, so an answer outside a chain of loads restarts the
  // record; later answers in a chain only add to it.
  if (state.pane_chain == 0) placed.clear();
  if (!file.empty()) add(placed, {DocumentPlace::PaneB, {Kind::Pane, file}, {}});
}

void note_markdown(state::AppState& state, const std::string& file, std::string title) {
  if (file.empty()) return;
  add(current_record(state), {DocumentPlace::PaneB, {Kind::Markdown, file}, std::move(title)});
}

void note_sub_pane(state::AppState& state, bool sub_b, const std::string& file) {
  auto& placed = current_record(state);
  const DocumentPlace place = sub_b ? DocumentPlace::SubPaneB : DocumentPlace::SubPaneA;
  // A sub-pane holds one answer, so its earlier entry goes even when the new answer came from a
  // command and adds nothing.
  std::erase_if(placed, [place](const state::PlacedDocument& p) { return p.place == place; });
  if (!file.empty()) add(placed, {place, {Kind::Pane, file}, {}});
}

std::vector<state::PlacedDocument>* placed_on_screen(state::AppState& state) {
  return panel_on_screen(state) ? &state.shown_documents.placed : nullptr;
}

std::vector<ShownDocument> documents_on_screen(const state::AppState& state) {
  std::vector<ShownDocument> documents;
  if (panel_on_screen(state)) {
    for (const state::PlacedDocument& placed : state.shown_documents.placed) {
      // A file shown in both sub-panes is looked at once.
      if (std::find(documents.begin(), documents.end(), placed.document) == documents.end()) {
        documents.push_back(placed.document);
      }
    }
  }
  // The logo is added even with the panel off screen, and without the duplicate check.
  if (state.config.logo) documents.push_back({Kind::Logo, *state.config.logo});
  return documents;
}

}  // namespace dyx::app
