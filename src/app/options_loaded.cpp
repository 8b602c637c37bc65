// Option lists arriving for a form's choice fields.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/steps.hpp"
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

void fill(widgets::FormField& field, Choices choices) {
  if (auto* select = field.as<widgets::kinds::Select>()) {
    *select = widgets::kinds::Select{.labels = std::move(choices.labels), .values = std::move(choices.values)};
  } else if (auto* multi = field.as<widgets::kinds::MultiSelect>()) {
    std::vector<bool> checked(choices.labels.size());
    *multi = widgets::kinds::MultiSelect{
        .labels = std::move(choices.labels), .values = std::move(choices.values), .checked = std::move(checked)};
  } else {
    return;
  }
  field.error.reset();
  field.options_loaded = true;
  field.options_fetched_at = widgets::OptionsClock::now();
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
      std::move(msg.result), [](std::vector<Json>) {}, [&](Json answer) { fill(*field, choices_of(answer)); },
      [&](std::string error) { field->error = std::move(error); });
  return {};
}

}  // namespace dyx::app
