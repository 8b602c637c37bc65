// Option lists arriving for a form's choice fields.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/steps.hpp"

namespace dyx::app {
namespace {

constexpr std::string_view kKeyPrefix = "form:opt:";

namespace wm = state::widget_msgs;

// Elements of "options" that are objects with a string "value"; the label defaults to the value.
wm::FieldOptions options_of(std::string field, const Json& answer) {
  wm::FieldOptions out{std::move(field), {}, {}};
  const Json* options = json_member(answer, "options");
  if (options == nullptr || !options->is_array()) return out;
  for (const Json& option : *options) {
    const std::string* value = json_string(option, "value");
    if (value == nullptr) continue;
    const std::string* label = json_string(option, "label");
    out.labels.push_back(label ? *label : *value);
    out.values.push_back(*value);
  }
  return out;
}

}  // namespace

state::Effects handle(state::AppState& state, state::msgs::OptionsLoaded msg) {
  state.status.reset();
  state.progress_percent.reset();
  std::string_view name = msg.key;
  if (name.starts_with(kKeyPrefix)) name.remove_prefix(kKeyPrefix.size());
  // The form in the pane takes them, when it has a field of that name.
  state::Widget* form = state.pane_widget();
  match_result(
      std::move(msg.result), [](std::vector<Json>) {},
      [&](Json answer) { state::offer(form, options_of(std::string(name), answer)); },
      [&](std::string error) { state::offer(form, wm::FieldOptionsFailed{std::string(name), std::move(error)}); });
  return {};
}

}  // namespace dyx::app
