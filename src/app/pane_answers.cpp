// Answers of the loads that fill pane B once their placeholder is shown: the children list of an entry chosen
// inside the panel, a Markdown file, the schema a form waits for.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/shown_documents.hpp"
#include "app/state_changes.hpp"
#include "panes/documents.hpp"
#include "panes/widget_plans.hpp"

namespace dyx::app {
namespace {

using state::AppState;
using state::Effects;

// An answer for the panel as it is: not dropped as stale, and a panel to show it in.
bool current(const AppState& state, uint64_t pane_serial) { return state.panel && pane_serial == state.pane_serial; }

// Pane B shows the error over an empty viewer under `title`, and the status line tells it too.
Effects show_load_error(AppState& state, std::string title, std::string error) {
  Effects effects{error_toast(error)};
  panes::Plan empty = panes::viewer_plan(std::move(title), "");
  empty.error = std::move(error);
  (void)place_plan(state, true, std::move(empty));
  return effects;
}

}  // namespace

Effects handle(AppState& state, state::msgs::PaneChildrenLoaded msg) {
  if (!current(state, msg.pane_serial)) return {};
  const std::string title = pane_b_title(state);
  Effects effects;
  match_result(
      std::move(msg.result),
      [&](model::ChildList list) { show_in_pane(state, true, pretty_list(list), title); },
      [&](Json value) { show_in_pane(state, true, pretty_json(value), title); },
      [&](std::string error) { effects = show_load_error(state, title, std::move(error)); });
  return effects;
}

Effects handle(AppState& state, state::msgs::MarkdownLoaded msg) {
  if (!current(state, msg.pane_serial)) return {};
  // Also when it could not be read: the file that appears later is shown.
  note_markdown(state, msg.file, msg.title);
  // Of a file that cannot be read, the path is shown but not the reason.
  const auto* error = std::get_if<state::LoadError>(&msg.result);
  if (error && error->kind == state::LoadError::Kind::File) {
    return place_plan(state, true, panes::unreadable_markdown_plan(std::move(msg.title), error->path));
  }
  return match_result(
      std::move(msg.result), [](model::ChildList) { return Effects{}; },
      [&](Json text) {
        const std::string* document = text.get_ptr<const std::string*>();
        const std::string_view shown = document ? std::string_view(*document) : std::string_view();
        return place_plan(state, true, panes::markdown_text_plan(std::move(msg.title), shown, true));
      },
      [&](std::string text) { return show_load_error(state, std::move(msg.title), std::move(text)); });
}

Effects handle(AppState& state, state::msgs::FormSchemaLoaded msg) {
  if (!current(state, msg.pane_serial)) return {};
  // A failed schema command gives a form without fields.
  std::optional<Json> schema = match_result(
      std::move(msg.result), [](model::ChildList) -> std::optional<Json> { return std::nullopt; },
      [](Json answer) -> std::optional<Json> { return answer; },
      [](std::string) -> std::optional<Json> { return std::nullopt; });
  return place_plan(state, true, panes::form_plan(msg.document, schema));
}

}  // namespace dyx::app
