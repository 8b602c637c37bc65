#pragma once
// Worker results as tests hand them to update.
#include <string>
#include <utility>
#include <vector>

#include "platform/json.hpp"
#include "state/load_msg.hpp"

namespace dyx::testing {

inline state::LoadResult list(const std::vector<Json>& children) {
  return state::LoadOutcome{state::LoadChildren{model::ChildList(children)}};
}
inline state::LoadResult value(Json v) { return state::LoadOutcome{state::LoadValue{std::move(v)}}; }
// A load that failed as a command fails.
inline state::LoadResult failed(std::string text) {
  return state::LoadError{state::LoadError::Kind::Command, std::move(text), {}};
}

}  // namespace dyx::testing
