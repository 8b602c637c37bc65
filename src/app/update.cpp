/*
 * Routes each message to the handle overload for its type, unless held_for_question keeps it,
 * which gives no effects.
 */
#include "app/update.hpp"

#include <utility>
#include <variant>

#include "app/handlers.hpp"

namespace dyx::app {

state::Effects update(state::AppState& state, state::AppMsg msg) {
  if (held_for_question(state, msg)) return {};
  return std::visit([&state](auto&& m) { return handle(state, std::move(m)); }, std::move(msg));
}

}  // namespace dyx::app
