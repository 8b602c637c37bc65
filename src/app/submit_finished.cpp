// The answer of a form submit: field errors and a message on the form, or the answer in place of the form.
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/state_changes.hpp"
#include "panes/new_panel.hpp"
#include "platform/secret_mask.hpp"

namespace dyx::app {
namespace {

namespace fx = state::effects;
namespace wm = state::widget_msgs;

constexpr const char* kSubmitFailed = "Submit failed";

using Secrets = std::vector<std::string>;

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

// The errors of data.details.errors that name a field.
std::vector<wm::FieldError> field_errors(const Json& answer, const Secrets& secrets) {
  const Json* data = json_member(answer, "data");
  const Json* details = data ? json_member(*data, "details") : nullptr;
  const Json* errors = details ? json_member(*details, "errors") : nullptr;
  std::vector<wm::FieldError> found;
  if (errors == nullptr || !errors->is_array()) return found;
  for (const Json& error : *errors) {
    const std::string* location = error_location(error);
    if (location == nullptr) continue;
    const std::string* msg = json_string(error, "msg");
    found.push_back(wm::FieldError{*location, msg ? platform::hide_secrets(*msg, secrets) : "Invalid value"});
  }
  return found;
}

// The form shows the errors on their fields, or the message when none of them lands.
state::Effects rejected(state::AppState& state, const Json& answer, const Secrets& secrets) {
  const std::string* data = data_message(answer);
  const std::string message = data ? platform::hide_secrets(*data, secrets) : kSubmitFailed;
  state::offer(state.pane_widget(), wm::SubmitRefused{field_errors(answer, secrets), message});
  return {fx::ShowToast{message, 3, state::ToastLevel::Error}};
}

}  // namespace

state::Effects handle(state::AppState& state, state::msgs::SubmitFinished msg) {
  state.status.reset();
  state.progress_percent.reset();
  const bool pane_b = msg.pane_b;
  // What the application answers may echo a password; it is shown masked like everywhere else.
  const state::Widget* submitted = state.pane_widget();
  const Secrets secrets = submitted ? submitted->secrets() : Secrets{};
  return match_result(
      std::move(msg.result),
      [&](model::ChildList list) {
        show_in_pane(state, pane_b, platform::hide_secrets(pretty_list(list), secrets), panes::kPaneBTitle);
        return state::Effects{};
      },
      [&](Json answer) {
        if (failed(answer)) return rejected(state, answer, secrets);
        // The answer replaces the form in pane B, or fills pane A.
        show_in_pane(state, pane_b, platform::hide_secrets(pretty_json(answer), secrets), panes::kPaneBTitle);
        return pane_b ? state::Effects{fx::ShowToast{"Saved", 2, state::ToastLevel::Success}} : state::Effects{};
      },
      [&](std::string error) {
        state::offer(state.pane_widget(), wm::SubmitRefused{{}, platform::hide_secrets(std::move(error), secrets)});
        return state::Effects{fx::ShowToast{kSubmitFailed, 3, state::ToastLevel::Error}};
      });
}

}  // namespace dyx::app
