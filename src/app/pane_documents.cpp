/*
 * Applies a loaded pane document straight to the application state by trying four kinds in turn: a
 * resolved widget, a menu configuration, a nested panel and a form. The first recognised kind
 * stops the chain, even when nothing is placed. Placement only ever writes pane B of an existing
 * panel and clears that pane's old error. Sub-pane commands, YAML files and schema discovery run
 * synchronously, so the screen waits for them.
 */
#include "app/pane_documents.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/steps.hpp"
#include "core/registry.hpp"
#include "model/app_config_reader.hpp"
#include "model/panel_settings.hpp"
#include "platform/files.hpp"
#include "platform/yaml_file.hpp"
#include "services/cli_runner.hpp"
#include "widgets/default_panel.hpp"
#include "widgets/form_document.hpp"
#include "widgets/form_widget.hpp"
#include "widgets/menu.hpp"
#include "widgets/panel.hpp"

namespace dyx::app {
namespace {

using state::AppState;

// Pane content goes to pane B of an existing panel only; an error of an earlier load goes with the old content.
void place(AppState& state, bool pane_b, std::unique_ptr<state::Widget> widget) {
  // Pane A and a missing panel drop the widget silently, while the menu, panel and form documents
  // still report themselves as recognised.
  if (!pane_b || !state.panel) return;
  state.panel->content = std::move(widget);
  state.panel->b.error.reset();
}

bool apply_widget_document(bool pane_b, const Json& document, AppState& state) {
  if (!state.panel) return false;
  // A null widget means the document is no widget spec, so the menu kind is tried next.
  auto widget = core::resolve_widget_for_pane(pane_b, document);
  if (!widget) return false;
  place(state, pane_b, std::move(widget));
  return true;
}

bool apply_menu_document(bool pane_b, const Json& document, AppState& state) {
  auto config = model::app_config_from_json(document);
  if (!config) return false;
  place(state, pane_b, widgets::MenuWidget::create("Pane B — Menu", std::move(config).value()));
  return true;
}

// The command's answer or the file's value, pretty; or the error. An empty text changes nothing.
void fill_subpane(const Json& spec, state::PaneData& pane) {
  std::string text;
  bool failed = false;
  if (const std::string* cmd = json_string(spec, "cmd")) {
    auto answer = services::run_cmdline_to_json(*cmd);
    failed = !answer;
    text = answer ? pretty_json(*answer) : std::move(answer).error().message;
  } else if (const std::string* path = json_string(spec, "yaml")) {
    // The YAML path is joined onto platform::source_dir(), not taken from the current directory.
    const std::string file = platform::join_path(platform::source_dir(), *path);
    auto value = platform::read_yaml_file(file, file);
    failed = !value;
    text = value ? pretty_json(*value) : std::move(value).error();
  }
  // With neither a cmd nor a yaml key the text stays empty and the sub-pane keeps its defaults;
  // cmd wins when both are given.
  if (text.empty()) return;
  if (failed) {
    pane.set_error(std::move(text));
  } else {
    pane.set_text(std::move(text));
  }
}

bool apply_panel_document(bool pane_b, const Json& document, AppState& state) {
  // Letter case is ignored; the registry's aliases never spell "panel".
  if (core::spec_type_normalized(document) != "panel") return false;
  state::PanelState nested = widgets::default_panel_state();
  const std::string* layout = json_string(document, "layout");
  const std::string* size = json_string(document, "size");
  nested.layout = model::parse_panel_layout(layout ? std::optional(*layout) : std::nullopt);
  nested.ratio = model::parse_panel_ratio(size ? std::optional(*size) : std::nullopt);
  // Only object-valued a and b members fill their sub-panes; a missing or non-object member leaves
  // that sub-pane as the defaults made it.
  for (const auto& [key, pane] : {std::pair{"a", &nested.a}, std::pair{"b", &nested.b}}) {
    const Json* spec = json_member(document, key);
    if (spec && spec->is_object()) fill_subpane(*spec, *pane);
  }
  if (pane_b && state.panel) {
    place(state, pane_b, widgets::PanelWidget::from_panel_state(std::move(nested)));
    // The focus moves into pane B, where the nested panel now is.
    state.pane_focus = true;
  }
  // Recognised even when dropped for pane A, after the sub-pane commands have already run.
  return true;
}

// The schema discovery runs in place, like the sub-pane commands: the screen waits for it.
std::optional<Json> ask_for_schema(const std::string& cmdline) {
  auto answer = services::run_cmdline_to_json(cmdline);
  if (!answer) return std::nullopt;
  return std::move(answer).value();
}

bool apply_form_document(bool pane_b, const Json& document, AppState& state) {
  if (!widgets::is_form_document(document)) return false;
  auto form = widgets::form_from_document(document, ask_for_schema);
  // The schema command has already run here, even when the form is then dropped.
  if (!pane_b || !state.panel) return true;
  if (!form) {
    // A form that cannot be built shows its error in pane B over the old content.
    state.panel->b.set_error(std::move(form).error());
  } else {
    place(state, pane_b, std::make_unique<widgets::FormWidget>(std::move(form).value()));
  }
  return true;
}

}  // namespace

bool apply_pane_loaded_yaml(bool pane_b, const Json& document, AppState& state) {
  return apply_widget_document(pane_b, document, state) || apply_menu_document(pane_b, document, state) ||
         apply_panel_document(pane_b, document, state) || apply_form_document(pane_b, document, state);
}

}  // namespace dyx::app
