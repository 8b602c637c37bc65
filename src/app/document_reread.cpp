// A document on screen read again after a change on disk: its pane is rebuilt as opening it built it, from that
// document on. What the user would lose stays: a form with changes, a watchdog whose commands run.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.hpp"
#include "app/shown_documents.hpp"
#include "app/state_changes.hpp"
#include "panes/registry.hpp"
#include "panes/widget_plans.hpp"
#include "state/config_error_toast.hpp"

namespace dyx::app {
namespace {

namespace fx = state::effects;
using state::AppState;
using state::DocumentPlace;
using state::Effects;
using state::PlacedDocument;
using Kind = state::ShownDocument::Kind;

constexpr uint64_t kNoticeSeconds = 3;

fx::ShowToast notice(std::string text) { return {std::move(text), kNoticeSeconds, state::ToastLevel::Success}; }

std::string text_of(state::LoadResult result) {
  return match_result(
      std::move(result), [](model::ChildList list) { return pretty_list(list); },
      [](Json value) { return pretty_json(value); }, [](std::string error) { return error; });
}

std::vector<std::string> lines_of(const Json& value) {
  std::vector<std::string> lines;
  for (const Json& line : value) {
    if (const auto* text = line.get_ptr<const std::string*>()) lines.push_back(*text);
  }
  return lines;
}

// Pane B's content from the document at `at` on: the documents it named after it are named again, or not.
Effects rebuild_pane_b(AppState& state, std::vector<PlacedDocument>& placed, size_t at, Json value) {
  const PlacedDocument document = placed[at];
  state.pane_chain = uint8_t(std::count_if(placed.begin(), placed.begin() + std::ptrdiff_t(at),
                                           [](const PlacedDocument& p) { return p.place == DocumentPlace::PaneB; }));
  placed.erase(placed.begin() + std::ptrdiff_t(at) + 1, placed.end());
  if (document.document.kind == Kind::Markdown) {
    const std::string* text = value.get_ptr<const std::string*>();
    const state::Widget* shown = state.pane_widget();
    return place_plan(state, true,
                      panes::markdown_text_plan(document.title, text ? std::string_view(*text) : std::string_view(),
                                                true, shown ? shown->text_view() : nullptr));
  }
  // A document naming a further load shows "Loading…" until it answers, as when it was opened; a nested panel
  // shown before would take that answer and drop it.
  if (panes::widget_load(true, value)) {
    (void)place_plan(state, true, panes::placeholder_plan(pane_b_title(state)));
  }
  Effects effects;
  show_pane_value(state, effects, true, std::move(value));
  return effects;
}

// Why pane B keeps what it shows although its document changed, if it does.
std::optional<std::string> kept_because(const AppState& state) {
  const state::Widget* widget = state.pane_widget();
  if (!widget) return std::nullopt;
  if (widget->unsaved_changes()) return "the form keeps your changes";
  if (widget->running()) return "the running watchdog keeps its commands";
  return std::nullopt;
}

Effects reread_placed(AppState& state, std::vector<PlacedDocument>& placed, const state::ShownDocument& document,
                      state::LoadResult result) {
  const auto first = std::find_if(placed.begin(), placed.end(),
                                  [&document](const PlacedDocument& p) { return p.document == document; });
  if (first == placed.end()) return {};
  if (const auto* error = std::get_if<state::LoadError>(&result)) {
    return {fx::ShowToast{error->text, state::kConfigErrorToastSeconds, state::ToastLevel::Error}};
  }
  if (first->place == DocumentPlace::PaneB) {
    if (auto reason = kept_because(state)) {
      // The question about a changed form stays up.
      if (state.held_choice) return {};
      return {notice(document.path + " changed: " + *reason)};
    }
    Json value = match_result(
        std::move(result), [](model::ChildList) { return Json(); },
        [](Json answer) { return answer; }, [](std::string) { return Json(); });
    Effects effects = rebuild_pane_b(state, placed, size_t(first - placed.begin()), std::move(value));
    effects.push_back(notice("Reloaded " + document.path));
    return effects;
  }
  const std::string text = text_of(std::move(result));
  for (const PlacedDocument& p : placed) {
    if (p.document != document) continue;
    const bool sub_b = p.place == DocumentPlace::SubPaneB;
    state::offer(state.pane_widget(), state::widget_msgs::SubpaneLoaded{sub_b, text, false});
  }
  return {notice("Reloaded " + document.path)};
}

}  // namespace

Effects handle(AppState& state, state::msgs::DocumentReread msg) {
  if (msg.document.kind == Kind::Logo) {
    // Only the logo the configuration names now.
    if (state.config.logo != msg.document.path) return {};
    if (const auto* error = std::get_if<state::LoadError>(&msg.result)) {
      return {fx::ShowToast{error->text, state::kConfigErrorToastSeconds, state::ToastLevel::Error}};
    }
    const auto* outcome = std::get_if<state::LoadOutcome>(&msg.result);
    const auto* lines = outcome ? std::get_if<state::LoadValue>(outcome) : nullptr;
    if (lines) state.set_logo(lines_of(lines->value));
    return {notice("Reloaded " + msg.document.path)};
  }
  std::vector<PlacedDocument>* placed = placed_on_screen(state);
  if (!placed) return {};
  return reread_placed(state, *placed, msg.document, std::move(msg.result));
}

}  // namespace dyx::app
