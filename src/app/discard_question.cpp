// A choice that would replace a changed form is held until the user says whether the changes may go.
#include <limits>
#include <utility>
#include <variant>

#include "app/handlers.hpp"
#include "nav/node.hpp"

namespace dyx::app {
namespace {

using model::MenuItem;
using state::AppState;
namespace msgs = state::msgs;

bool is_command(const Json& value) { return json_string(value, "command") != nullptr; }

// Follows the activation rules far enough to tell whether pane B gets new content; an expansion does not touch it.
struct ReplacesPaneB {
  const AppState& state;

  bool in_panel() const { return state.view == state::View::Panel; }

  bool operator()(const msgs::ActivateMenuItem& msg) const {
    const MenuItem& item = msg.item;
    if (in_panel() && state.pane_focus) return true;
    if (item.id == "welcome" && !item.command) return false;
    if (nav::is_expandable(item)) return false;
    if (item.command) return in_panel();
    return item.widget_is(nav::kPanel) || item.widget_is(nav::kMarkdown) || item.widget_is(nav::kWatchdog);
  }
  bool operator()(const msgs::RefreshMenuItem& msg) const {
    const MenuItem& item = msg.item;
    if (nav::is_expandable(item)) return false;
    if (item.command) return in_panel();
    return item.widget_is(nav::kPanel) && (item.pane_b_cmd || item.pane_b_yaml);
  }
  bool operator()(const msgs::ActivateChild& msg) const {
    return !nav::loads_on_enter(model::node_kind(msg.value)) && is_command(msg.value) && in_panel();
  }
  // An error leaves the content as it is.
  bool operator()(const msgs::PaneCmdLoaded& msg) const {
    return msg.pane_b && msg.pane_serial == state.pane_serial && !std::holds_alternative<state::LoadError>(msg.result);
  }
  bool operator()(const auto&) const { return false; }
};

}  // namespace

bool held_for_question(AppState& state, state::AppMsg& msg) {
  if (std::exchange(state.held_choice_confirmed, false)) return false;
  const state::Widget* widget = state.pane_widget();
  const std::optional<std::string> changed = widget ? widget->unsaved_changes() : std::nullopt;
  if (!changed || !std::visit(ReplacesPaneB{state}, msg)) return false;
  // The question stays up until it is answered.
  state.toast_text = "Discard changes to " + *changed + "? (y/n)";
  state.toast_until = std::numeric_limits<uint64_t>::max();
  state.toast_level = state::ToastLevel::Info;
  state.held_choice = std::move(msg);
  return true;
}

}  // namespace dyx::app
