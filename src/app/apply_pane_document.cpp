/*
 * Turns a pane document into a plan and places it: widget plans are tried only while a panel
 * exists, then document plans.
 */
#include "app/apply_pane_document.hpp"

#include <utility>

#include "app/state_changes.hpp"
#include "panes/documents.hpp"
#include "panes/registry.hpp"

namespace dyx::app {

std::optional<state::Effects> apply_pane_document(bool pane_b, const Json& document, state::AppState& state) {
  std::optional<panes::Plan> plan;
  if (state.panel) plan = panes::widget_plan(pane_b, document, state.supervisions);
  if (!plan) plan = panes::document_plan(pane_b, document);
  // Unrecognised documents give no effects.
  if (!plan) return std::nullopt;
  return place_plan(state, pane_b, std::move(*plan));
}

}  // namespace dyx::app
