#include "services/children.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dyx::services {
namespace {

// Object keys separated by "."; pieces never index lists, and an empty piece looks up the empty key.
const Json* walk_path(const Json& root, std::string_view path) {
  const Json* current = &root;
  while (current != nullptr) {
    const size_t dot = path.find('.');
    current = json_member(*current, path.substr(0, dot));
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return current;
}

// Without a list at the expected place the whole answer stands for the node.
state::LoadOutcome pick_children(Json answer, const std::string* unwrap) {
  const Json* found = nullptr;
  if (unwrap != nullptr) {
    found = walk_path(answer, *unwrap);
  } else {
    const Json* data = json_member(answer, "data");
    if (data == nullptr) return state::LoadValue{std::move(answer)};
    found = json_member(*data, "items");
  }
  if (found != nullptr && found->is_array()) {
    return state::LoadChildren{std::vector<Json>(found->begin(), found->end())};
  }
  return state::LoadValue{std::move(answer)};
}

Result<state::LoadOutcome, CommandError> load_children(const std::string& command, const std::string* unwrap) {
  auto answer = run_cmdline_to_json(command);
  if (!answer) return fail(std::move(answer).error());
  return pick_children(std::move(answer).value(), unwrap);
}

}  // namespace

Result<state::LoadOutcome, CommandError> load_lazy_children_cmd(const model::MenuItem& item) {
  if (!item.command) {
    return fail(CommandError{"No command configured for '" + item.title + "'.", std::nullopt});
  }
  return load_children(*item.command, item.unwrap ? &*item.unwrap : nullptr);
}

Result<state::LoadOutcome, CommandError> load_lazy_children_value_cmd(const Json& node) {
  const std::string* command = json_string(node, "command");
  if (command == nullptr) return fail(CommandError{"No command configured for this node", std::nullopt});
  return load_children(*command, json_string(node, "unwrap"));
}

}  // namespace dyx::services
