#pragma once
// Widget specs in loaded pane documents: a small JSON object whose "type" names a pane widget. A spec becomes a
// further load or a plan; it never reports an error: a spec that cannot be used gives nothing, and the caller
// tries its next rule.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "panes/plan.hpp"
#include "platform/json.hpp"
#include "state/effect.hpp"
#include "state/supervision.hpp"

namespace dyx::panes {

// The lower-cased "type", with "markdown-viewer" read as "markdown" and "json-viewer" as "json_viewer".
std::optional<std::string> spec_type_normalized(const Json& spec);

// A menu spec naming a pane file, or a viewer spec naming a command or a pane file, becomes that load.
std::optional<state::Effect> widget_load(bool pane_b, const Json& spec);

// A viewer, Markdown (a file or inline text), watchdog or inline menu spec becomes the plan of its widget; a
// watchdog shows the running supervision of the same, if there is one.
std::optional<Plan> widget_plan(bool pane_b, const Json& spec, state::Supervisions& supervisions);

// The keys that the spec of a widget of `type` (as normalized) is read with; none for another type.
std::span<const std::string_view> widget_spec_keys(std::string_view type);

}  // namespace dyx::panes
