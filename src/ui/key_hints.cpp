#include "ui/key_hints.hpp"

#include "widgets/form_widget.hpp"

namespace dyx::ui {
namespace {

namespace kinds = widgets::kinds;

// The form shown in the panel view, focused or not.
const widgets::FormState* shown_form(const state::AppState& app) {
  if (app.view != state::View::Panel) return nullptr;
  const auto* widget = state::widget_as<widgets::FormWidget>(app.pane_widget());
  return widget ? &widget->form() : nullptr;
}

std::string form_hint(const widgets::FormState& form) {
  const widgets::FormField* field = form.selected_field();
  if (form.editing) {
    if (field == nullptr) return "↑/↓ move • Enter • esc exit edit • s submit • q quit";
    if (field->is<kinds::TextArea>()) return "Type • Enter newline • esc finish • s submit • q quit";
    if (field->is<kinds::Select>()) return "↑/↓ move • Enter select • ←/→ commit • esc exit edit • s submit • q quit";
    if (field->is<kinds::MultiSelect>()) return "↑/↓ move • Space/Enter toggle • esc exit edit • s submit • q quit";
    return "↑/↓ move • Enter finish • esc exit edit • s submit • q quit";
  }
  if (field == nullptr) return "↑/↓ select • Enter edit • s submit • esc back • q quit";
  const std::string refresh = field->options_cmd ? " • r refresh" : "";
  if (field->is<kinds::TextArea>()) return "↑/↓ select field • Enter edit • esc back • q quit" + refresh;
  if (field->is<kinds::Select>()) {
    return "↑/↓ select field • Enter edit • ←/→ change" + refresh + " • s submit • esc back • q quit";
  }
  return "↑/↓ select field • Enter edit" + refresh + " • s submit • esc back • q quit";
}

}  // namespace

std::string key_hint(const state::AppState& app) {
  if (app.view == state::View::Json) return "↑/↓ scroll • PgUp/PgDn • Home/End • w wrap • esc back • q quit";
  if (const widgets::FormState* form = shown_form(app)) return form_hint(*form);
  return "↑/↓ select • Enter open • r refresh • esc back • q quit";
}

}  // namespace dyx::ui
