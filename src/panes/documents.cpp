/*
 * Turns a loaded pane document into a Plan by trying it as a menu configuration, then a panel
 * document, then a form document. Each recogniser returns nullopt when the document is not its
 * kind, so document_plan falls through to the next one. A recognised document always gives a plan,
 * even an empty one. For pane A no plan here carries a widget, only the commands that must run
 * anyway.
 */
#include "panes/documents.hpp"

#include <memory>
#include <string>
#include <utility>

#include "model/app_config_reader.hpp"
#include "model/panel_settings.hpp"
#include "panes/new_panel.hpp"
#include "panes/registry.hpp"
#include "panes/widget_plans.hpp"
#include "forms/form_document.hpp"
#include "forms/form_widget.hpp"
#include "widgets/menu.hpp"

namespace dyx::panes {
namespace {

namespace fx = state::effects;

// Copies the member out; nullopt whenever json_string finds no string under the key.
std::optional<std::string> string_member(const Json& object, std::string_view key) {
  const std::string* text = json_string(object, key);
  return text ? std::optional(*text) : std::nullopt;
}

// Any document that parses as an app configuration counts as a menu. Pane A gets an empty plan,
// and the parsed configuration is dropped.
std::optional<Plan> menu_document(bool pane_b, const Json& document) {
  auto config = model::app_config_from_json(document);
  if (!config) return std::nullopt;
  Plan plan;
  if (pane_b) {
    std::string title = default_pane_title(true, kMenuTitleTail);
    plan.widget = widgets::MenuWidget::create(std::move(title), std::move(config).value());
  }
  return plan;
}

SubPaneSource sub_pane_source(const Json& document, std::string_view key) {
  const Json* spec = json_member(document, key);
  // A sub-pane spec that is absent or not an object gives a source with neither cmd nor yaml, so
  // that sub-pane stays empty.
  if (!spec || !spec->is_object()) return {};
  return {string_member(*spec, "cmd"), string_member(*spec, "yaml")};
}

std::optional<Plan> panel_document(bool pane_b, const Json& document) {
  // Letter case is ignored; the registry's aliases never spell "panel".
  if (spec_type_normalized(document) != "panel") return std::nullopt;
  Plan plan = nested_panel_plan(model::parse_panel_layout(string_member(document, "layout")),
                                model::parse_panel_ratio(string_member(document, "size")),
                                sub_pane_source(document, "a"), sub_pane_source(document, "b"), pane_b);
  // Only pane B's panel takes focus; pane A's plan holds just the sub-panes' commands.
  plan.takes_focus = pane_b;
  return plan;
}

std::optional<Plan> form_document(bool pane_b, const Json& document) {
  if (!forms::is_form_document(document)) return std::nullopt;
  Plan plan;
  // A schema command means the fields are not known yet. Pane A only runs the command, while pane
  // B shows a placeholder until LoadFormSchema, which carries the document, answers.
  if (auto command = forms::schema_command(document)) {
    if (!pane_b) {
      plan.effects.push_back(fx::RunCommand{std::move(*command)});
    } else {
      plan = loading_plan(kPaneBTitle, fx::LoadFormSchema{std::move(*command), document});
    }
    return plan;
  }
  // Without a schema command, pane B builds the form straight from the document, and pane A gets
  // an empty plan.
  if (pane_b) plan = form_plan(document, std::nullopt);
  return plan;
}

}  // namespace

// The order decides ties: a panel-typed document that also parses as an app configuration becomes
// a menu.
std::optional<Plan> document_plan(bool pane_b, const Json& document) {
  if (auto plan = menu_document(pane_b, document)) return plan;
  if (auto plan = panel_document(pane_b, document)) return plan;
  return form_document(pane_b, document);
}

std::span<const std::string_view> panel_document_keys() {
  // These match what panel_document and sub_pane_source read.
  static constexpr std::string_view kKeys[] = {"type", "layout", "size", "a", "b"};
  return kKeys;
}

std::span<const std::string_view> sub_pane_keys() {
  static constexpr std::string_view kKeys[] = {"cmd", "yaml"};
  return kKeys;
}

Plan form_plan(const Json& document, const std::optional<Json>& schema) {
  Plan plan;
  auto form = forms::form_from_document(document, schema);
  // On failure the widget stays null and the error goes into the plan, so pane B keeps its content
  // and shows the error.
  if (form) {
    plan.widget = std::make_unique<forms::FormWidget>(std::move(form).value());
  } else {
    plan.error = std::move(form).error();
  }
  return plan;
}

}  // namespace dyx::panes
