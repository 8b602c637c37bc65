// Option lists arriving for a form's choice fields.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/steps.hpp"
#include "widgets/form_options.hpp"
#include "widgets/form_widget.hpp"

namespace dyx::app {
namespace {

constexpr std::string_view kKeyPrefix = "form:opt:";

struct Choices {
  std::vector<std::string> labels;
  std::vector<std::string> values;
};

// Elements of "options" that are objects with a string "value"; the label defaults to the value.
Choices choices_of(const Json& answer) {
  Choices out;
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
  auto* form = state::widget_as<widgets::FormWidget>(state.pane_widget());
  widgets::FormField* field = form ? form->form().field(name) : nullptr;
  if (field == nullptr) return {};
  match_result(
      std::move(msg.result), [](std::vector<Json>) {}, [&](Json answer) {
        Choices choices = choices_of(answer);
        widgets::load_choices(form->form(), *field, std::move(choices.labels), std::move(choices.values));
      },
      [&](std::string error) { field->error = std::move(error); });
  return {};
}

}  // namespace dyx::app
