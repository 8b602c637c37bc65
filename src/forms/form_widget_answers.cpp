// What a form tells and is told: its secrets, the choices of its fields, and how its submits go.
#include <utility>

#include "forms/form_options.hpp"
#include "forms/form_secrets.hpp"
#include "forms/form_validate.hpp"
#include "forms/form_widget.hpp"

namespace dyx::forms {
namespace {

namespace wm = state::widget_msgs;

// Puts each error on the field it names; true when any landed.
bool place_errors(FormState& form, const std::vector<wm::FieldError>& errors) {
  bool any = false;
  for (const wm::FieldError& error : errors) {
    if (FormField* field = form.field(error.field)) {
      field->error = error.message;
      any = true;
    }
  }
  return any;
}

}  // namespace

std::vector<std::string> FormWidget::secrets() const { return secrets_of(form_); }

bool FormWidget::take(state::WidgetMsg msg) {
  if (auto* options = std::get_if<wm::FieldOptions>(&msg)) {
    if (FormField* field = form_.field(options->field)) {
      load_choices(form_, *field, std::move(options->labels), std::move(options->values), options->fresh_until);
    }
  } else if (auto* failed = std::get_if<wm::FieldOptionsFailed>(&msg)) {
    if (FormField* field = form_.field(failed->field)) field->error = std::move(failed->error);
  } else if (std::holds_alternative<wm::SubmitStarted>(msg)) {
    form_.editing = false;
    form_.submitting = true;
    form_.message = "Submitting...";
  } else if (std::holds_alternative<wm::SubmitEnded>(msg)) {
    form_.submitting = false;
  } else if (const auto* tick = std::get_if<wm::Tick>(&msg)) {
    now_ = tick->now;
  } else if (auto* refused = std::get_if<wm::SubmitRefused>(&msg)) {
    form_.submitting = false;
    form_.message = place_errors(form_, refused->errors) ? std::string(kFixErrors) : std::move(refused->message);
  } else {
    return false;
  }
  return true;
}

}  // namespace dyx::forms
