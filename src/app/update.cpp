#include "app/update.hpp"

#include <concepts>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/handlers.hpp"

namespace dyx::app {
namespace {

template <class M, class... Ms>
concept OneOf = (std::same_as<M, Ms> || ...);

// Form submits and option lists are not handled yet.
template <class M>
  requires OneOf<M, state::msgs::SubmitFinished, state::msgs::OptionsLoaded>
state::Effects handle(state::AppState&, M) {
  return {};
}

}  // namespace

state::Effects update(state::AppState& state, state::AppMsg msg) {
  return std::visit([&state](auto&& m) { return handle(state, std::move(m)); }, std::move(msg));
}

}  // namespace dyx::app
