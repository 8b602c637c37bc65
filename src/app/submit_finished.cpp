// The answer of a form submit: field errors and a message on the form, or the answer in place of the form.
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/steps.hpp"
#include "widgets/default_panel.hpp"
#include "widgets/form_secrets.hpp"
#include "widgets/form_widget.hpp"

namespace dyx::app {
namespace {

namespace fx = state::effects;

constexpr const char* kSubmitFailed = "Submit failed";

using Secrets = std::vector<std::string>;

widgets::FormState* panel_form(state::AppState& state) {
  auto* form = state::widget_as<widgets::FormWidget>(state.pane_widget());
  return form ? &form->form() : nullptr;
}

// "ok" decides when it is a boolean; otherwise only an answer of type "error" failed.
bool failed(const Json& answer) {
  if (auto ok = json_bool(answer, "ok")) return !*ok;
  const std::string* type = json_string(answer, "type");
  return type && *type == "error";
}

const std::string* data_message(const Json& answer) {
  const Json* data = json_member(answer, "data");
  return data ? json_string(*data, "message") : nullptr;
}

// The field named by the last text in "loc".
const std::string* error_location(const Json& error) {
  const Json* loc = json_member(error, "loc");
  if (loc == nullptr || !loc->is_array()) return nullptr;
  for (auto it = loc->rbegin(); it != loc->rend(); ++it) {
    if (it->is_string()) return it->get_ptr<const std::string*>();
  }
  return nullptr;
}

// Puts each error of data.details.errors on its field; true when any field got one.
bool apply_field_errors(widgets::FormState& form, const Json& answer, const Secrets& secrets) {
  const Json* data = json_member(answer, "data");
  const Json* details = data ? json_member(*data, "details") : nullptr;
  const Json* errors = details ? json_member(*details, "errors") : nullptr;
  if (errors == nullptr || !errors->is_array()) return false;
  bool any = false;
  for (const Json& error : *errors) {
    const std::string* location = error_location(error);
    widgets::FormField* field = location ? form.field(*location) : nullptr;
    if (field == nullptr) continue;
    const std::string* msg = json_string(error, "msg");
    field->error = msg ? widgets::hide_secrets(*msg, secrets) : "Invalid value";
    any = true;
  }
  return any;
}

state::Effects rejected(state::AppState& state, const Json& answer, const Secrets& secrets) {
  const std::string* data = data_message(answer);
  const std::string message = data ? widgets::hide_secrets(*data, secrets) : kSubmitFailed;
  if (widgets::FormState* form = panel_form(state)) {
    const bool on_fields = apply_field_errors(*form, answer, secrets);
    form->submitting = false;
    form->message = on_fields ? "Please fix the highlighted errors" : message;
  }
  return {fx::ShowToast{message, 3, 2}};
}

}  // namespace

state::Effects handle(state::AppState& state, state::msgs::SubmitFinished msg) {
  state.status.reset();
  state.progress_percent.reset();
  const bool pane_b = msg.pane_b;
  // What the application answers may echo a password; it is shown masked like everywhere else.
  const widgets::FormState* submitted = panel_form(state);
  const Secrets secrets = submitted ? widgets::secrets_of(*submitted) : Secrets{};
  return match_result(
      std::move(msg.result),
      [&](std::vector<Json> list) {
        show_in_pane(state, pane_b, widgets::hide_secrets(pretty_list(std::move(list)), secrets), widgets::kPaneBTitle);
        return state::Effects{};
      },
      [&](Json answer) {
        if (failed(answer)) return rejected(state, answer, secrets);
        // The answer replaces the form in pane B, or fills pane A.
        show_in_pane(state, pane_b, widgets::hide_secrets(pretty_json(answer), secrets), widgets::kPaneBTitle);
        return pane_b ? state::Effects{fx::ShowToast{"Saved", 2, 1}} : state::Effects{};
      },
      [&](std::string error) {
        if (widgets::FormState* form = panel_form(state)) {
          form->submitting = false;
          form->message = widgets::hide_secrets(std::move(error), secrets);
        }
        return state::Effects{fx::ShowToast{kSubmitFailed, 3, 2}};
      });
}

}  // namespace dyx::app
