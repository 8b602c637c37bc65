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

}  // namespace

state::Effects handle(state::AppState& state, state::msgs::OptionsLoaded msg) {
  state.status.reset();
  state.progress_percent.reset();
  std::string_view name = msg.key;
  if (name.starts_with(kKeyPrefix)) name.remove_prefix(kKeyPrefix.size());
  auto* form = state::widget_as<widgets::FormWidget>(state.pane_widget());
  widgets::FormField* field = form ? form->form().field(name) : nullptr;
  if (field == nullptr) return {};
  if (auto* choices = std::get_if<state::LoadChoices>(&msg.result)) {
    widgets::load_choices(form->form(), *field, std::move(choices->labels), std::move(choices->values));
    return {};
  }
  // Anything else but an error is no option list.
  match_result(
      std::move(msg.result), [](std::vector<Json>) {}, [](Json) {},
      [&](std::string error) { field->error = std::move(error); });
  return {};
}

}  // namespace dyx::app
