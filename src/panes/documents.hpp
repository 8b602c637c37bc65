#pragma once
// Pane definition documents: a loaded YAML or JSON value that says what a pane should become. Widget specs are
// the registry's; this is the rest.
#include <optional>
#include <span>
#include <string_view>

#include "panes/plan.hpp"
#include "platform/json.hpp"

namespace dyx::panes {

// A menu, panel or form document, recognised in this order, becomes its plan; a document of another kind gives
// nothing. A menu becomes a menu titled "Pane B — Menu"; a panel a nested panel that takes the keyboard; a form
// its form, or, when its fields come from a schema, "Loading…" while the schema command runs. A malformed form
// document gives its error.
std::optional<Plan> document_plan(bool pane_b, const Json& document);

// The keys a panel document and each of its sub-panes are read by, for telling a misspelt one.
std::span<const std::string_view> panel_document_keys();
std::span<const std::string_view> sub_pane_keys();

// The form of a form document in pane B once the answer of its schema command is there (nothing when it failed).
Plan form_plan(const Json& document, const std::optional<Json>& schema);

}  // namespace dyx::panes
