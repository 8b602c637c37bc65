#pragma once
// Widget specs in loaded pane documents: a small JSON object whose "type" names a pane widget. The registry
// turns one into a further load or into a ready widget; it never reports an error, a spec it cannot use simply
// gives nothing and the caller tries its next rule.
#include <memory>
#include <optional>
#include <string>

#include "platform/json.hpp"
#include "state/effect.hpp"
#include "state/widget.hpp"

namespace dyx::core {

// The lower-cased "type", with "markdown-viewer" read as "markdown" and "json-viewer" as "json_viewer".
std::optional<std::string> spec_type_normalized(const Json& spec);

// A menu spec naming a pane file, or a viewer spec naming a command or a pane file, becomes that load.
std::optional<state::Effect> resolve_widget_effect(bool pane_b, const Json& spec);

// A viewer, Markdown, watchdog or inline menu spec becomes its widget. A watchdog starts supervising at once.
std::unique_ptr<state::Widget> resolve_widget_for_pane(bool pane_b, const Json& spec);

}  // namespace dyx::core
