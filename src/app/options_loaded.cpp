// Option lists arriving for a form's choice fields.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/state_changes.hpp"
#include "state/widget_msg.hpp"

namespace dyx::app {
namespace {

constexpr std::string_view kKeyPrefix = "form:opt:";

namespace wm = state::widget_msgs;

}  // namespace

state::Effects handle(state::AppState& state, state::msgs::OptionsLoaded msg) {
  state.status.reset();
  state.progress_percent.reset();
  std::string_view name = msg.key;
  if (name.starts_with(kKeyPrefix)) name.remove_prefix(kKeyPrefix.size());
  // The form in the pane takes them, when it has a field of that name.
  state::Widget* form = state.pane_widget();
  if (auto* choices = std::get_if<state::LoadChoices>(&msg.result)) {
    state::offer(form, wm::FieldOptions{std::string(name), std::move(choices->labels), std::move(choices->values),
                                        state::options_fresh_until(state.now, state.options_ttl)});
    return {};
  }
  // Anything else but an error is no option list.
  match_result(
      std::move(msg.result), [](model::ChildList) {}, [](Json) {},
      [&](std::string error) { state::offer(form, wm::FieldOptionsFailed{std::string(name), std::move(error)}); });
  return {};
}

}  // namespace dyx::app
