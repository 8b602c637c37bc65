#include <algorithm>
#include <utility>

#include "app/handlers.hpp"

namespace dyx::app {

using state::AppState;
using state::Effects;

// The first snapshot opens the view over the one shown; a later one keeps the chosen record chosen, wherever the
// newer records put it.
Effects handle(AppState& state, state::msgs::CommandLogTaken msg) {
  std::optional<uint64_t> chosen;
  if (state.view != state::View::CommandLog || !state.command_log) {
    state.command_log.emplace();
    state.command_log->back = state.view;
    state.view = state::View::CommandLog;
  } else if (state.command_log->list.scroll.selected < state.command_log->records.size()) {
    chosen = state.command_log->records[state.command_log->list.scroll.selected]->id;
  }
  state::CommandLogView& log = *state.command_log;
  log.records = std::move(msg.records);
  log.rows = std::move(msg.rows);
  log.changes = msg.changes;
  tui::ScrollState& list = log.list.scroll;
  list.count = log.records.size();
  if (chosen) {
    const auto found = std::find_if(log.records.begin(), log.records.end(),
                                    [&](const auto& record) { return record->id == *chosen; });
    list.selected = found == log.records.end() ? 0 : size_t(found - log.records.begin());
  }
  list.clamp_selection();
  list.keep_selection_visible();
  return {};
}

}  // namespace dyx::app
