#include "services/children.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json_reader.hpp"

namespace dyx::services {
namespace {

// The object keys of `unwrap`, separated by "."; an empty piece is the empty key. Without one: "data.items".
std::vector<std::string_view> path_of(const std::string* unwrap) {
  if (unwrap == nullptr) return {"data", "items"};
  std::vector<std::string_view> path;
  std::string_view rest = *unwrap;
  for (size_t dot = rest.find('.');; dot = rest.find('.')) {
    path.push_back(rest.substr(0, dot));
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  return path;
}

// Pieces never index lists.
Json* walk_path(Json& root, const std::vector<std::string_view>& path) {
  Json* current = &root;
  for (auto piece = path.begin(); current != nullptr && piece != path.end(); ++piece) {
    current = json_member(*current, *piece);
  }
  return current;
}

// Without a list at the path the whole answer stands for the node.
state::LoadOutcome pick_children(Json answer, const std::vector<std::string_view>& path) {
  const Json* found = walk_path(answer, path);
  if (found != nullptr && found->is_array()) {
    return state::LoadChildren{model::ChildList(found->get_ref<const Json::array_t&>())};
  }
  return state::LoadValue{std::move(answer)};
}

// Big answers are read by the direct reader; the library's reader has the last word on what it leaves.
Result<Json, CommandError> read_answer(const std::string& text) {
  if (std::optional<Json> answer = read_json_direct(text)) return std::move(*answer);
  return parse_answer(text);
}

// The list is read straight from the text into its nodes; only an answer without one, or one the direct reader
// leaves to the library, becomes a value tree.
Result<state::LoadOutcome, CommandError> load_children(const std::string& command, const std::string* unwrap) {
  auto text = run_cmdline_to_text(command);
  if (!text) return fail(std::move(text.error()));
  const std::vector<std::string_view> path = path_of(unwrap);
  if (std::optional<model::ChildList> list = model::ChildList::read(*text, path)) {
    return state::LoadOutcome{state::LoadChildren{std::move(*list)}};
  }
  auto answer = read_answer(*text);
  if (!answer) return fail(std::move(answer.error()));
  return pick_children(std::move(answer).value(), path);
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
