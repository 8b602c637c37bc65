#include "services/children.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json_reader.hpp"

namespace dyx::services {
namespace {

// Object keys separated by "."; pieces never index lists, and an empty piece looks up the empty key.
Json* walk_path(Json& root, std::string_view path) {
  Json* current = &root;
  while (current != nullptr) {
    const size_t dot = path.find('.');
    current = json_member(*current, path.substr(0, dot));
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return current;
}

// Without a list at the expected place the whole answer stands for the node. The list is moved out of the
// answer, not copied: it may hold a hundred thousand nodes.
state::LoadOutcome pick_children(Json answer, const std::string* unwrap) {
  Json* found = nullptr;
  if (unwrap != nullptr) {
    found = walk_path(answer, *unwrap);
  } else {
    Json* data = json_member(answer, "data");
    if (data == nullptr) return state::LoadValue{std::move(answer)};
    found = json_member(*data, "items");
  }
  if (found != nullptr && found->is_array()) {
    return state::LoadChildren{std::move(found->get_ref<Json::array_t&>())};
  }
  return state::LoadValue{std::move(answer)};
}

// Big answers are read by the direct reader; the library's reader has the last word on what it leaves.
Result<Json, CommandError> read_answer(const std::string& text) {
  if (std::optional<Json> answer = read_json_direct(text)) return std::move(*answer);
  return parse_answer(text);
}

Result<state::LoadOutcome, CommandError> load_children(const std::string& command, const std::string* unwrap) {
  auto text = run_cmdline_to_text(command);
  if (!text) return fail(std::move(text.error()));
  auto answer = read_answer(*text);
  if (!answer) return fail(std::move(answer.error()));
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
