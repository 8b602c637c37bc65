#include "services/options.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/number_text.hpp"
#include "services/cli_runner.hpp"
#include "services/options_cache.hpp"

namespace dyx::services {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kDefaultPath = "data.items";

// Object keys only, one per dot-separated piece; list indexes are never walked.
const Json* walk(const Json& from, std::string_view path) {
  const Json* at = &from;
  for (;;) {
    const size_t dot = path.find('.');
    at = json_member(*at, path.substr(0, dot));
    if (at == nullptr || dot == std::string_view::npos) return at;
    path.remove_prefix(dot + 1);
  }
}

// Strings as they are, numbers as decimal text; nothing for any other value.
std::optional<std::string> option_text(const Json* found) {
  if (found == nullptr) return std::nullopt;
  if (const auto* text = found->get_ptr<const Json::string_t*>()) return *text;
  // Asked first: the signed accessor also answers for unsigned values, reinterpreting them.
  if (const auto* natural = found->get_ptr<const Json::number_unsigned_t*>()) {
    if (*natural <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::to_string(*natural);
    return platform::plain_decimal(static_cast<double>(*natural));
  }
  if (const auto* integer = found->get_ptr<const Json::number_integer_t*>()) return std::to_string(*integer);
  if (const auto* real = found->get_ptr<const Json::number_float_t*>()) return platform::plain_decimal(*real);
  return std::nullopt;
}

// Without a usable text, the element's own compact JSON stands for it.
template <class Text>
std::string or_compact(Text text, const Json& element) {
  return text ? std::string(*text) : compact_json(element);
}

// "list[]value/label": both texts picked out of every element, whatever its type.
Pairs from_each_element(const Json& answer, std::string_view path, size_t brackets) {
  std::string_view rest = path.substr(brackets + 2);
  rest.remove_prefix(std::min(rest.find_first_not_of('.'), rest.size()));
  std::string_view value_path = "id";
  std::string_view label_path = "title";
  if (!rest.empty()) {
    const size_t slash = rest.find('/');
    value_path = rest.substr(0, slash);
    label_path = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
  }
  const Json* list = walk(answer, path.substr(0, brackets));
  if (list == nullptr || !list->is_array()) return {};
  Pairs pairs;
  for (const Json& element : *list) {
    std::string value = or_compact(option_text(walk(element, value_path)), element);
    std::string label = option_text(walk(element, label_path)).value_or(value);
    pairs.emplace_back(std::move(label), std::move(value));
  }
  return pairs;
}

// A list of strings, or of objects with id/value and title/name; other elements are skipped.
Pairs from_list(const Json& answer, std::string_view path) {
  const Json* list = walk(answer, path);
  if (list == nullptr) list = walk(answer, kDefaultPath);
  if (list == nullptr || !list->is_array()) return {};
  Pairs pairs;
  for (const Json& element : *list) {
    if (const auto* text = element.get_ptr<const Json::string_t*>()) {
      pairs.emplace_back(*text, *text);
    } else if (element.is_object()) {
      const std::string* id = json_string(element, "id");
      std::string value = or_compact(id ? id : json_string(element, "value"), element);
      const std::string* title = json_string(element, "title");
      const std::string* label = title ? title : json_string(element, "name");
      pairs.emplace_back(label ? *label : value, std::move(value));
    }
  }
  return pairs;
}

Json options_answer(const Pairs& pairs) {
  Json options = Json::array();
  for (const auto& [label, value] : pairs) options.push_back({{"label", label}, {"value", value}});
  return {{"options", std::move(options)}};
}

}  // namespace

Pairs parse_options_from_json(const Json& answer, const std::optional<std::string>& unwrap) {
  const std::string_view path = unwrap ? std::string_view(*unwrap) : kDefaultPath;
  const size_t brackets = path.find("[]");
  if (brackets != std::string_view::npos) return from_each_element(answer, path, brackets);
  return from_list(answer, path);
}

state::LoadMsg load_options(const std::string& command, const std::optional<std::string>& unwrap, std::string key,
                            bool refresh) {
  // Keyed by the command as configured: placeholders are expanded only when it runs.
  const std::string cache_key = command + "|" + unwrap.value_or("");
  const std::optional<std::chrono::seconds> ttl = options_ttl();
  auto reply = [&](state::LoadResult result) {
    return state::LoadMsg{std::move(key), std::move(result), state::LoadTarget::Options};
  };
  if (ttl && !refresh) {
    if (auto cached = options_cache().fresh(cache_key, *ttl, OptionsCache::Clock::now())) {
      return reply(state::LoadValue{std::move(*cached)});
    }
  }
  auto answer = run_cmdline_to_json(command);
  if (!answer) return reply(std::move(answer.error().message));
  Json options = options_answer(parse_options_from_json(*answer, unwrap));
  if (ttl) options_cache().store(cache_key, options, OptionsCache::Clock::now());
  return reply(state::LoadValue{std::move(options)});
}

void spawn_load_options_cmd(std::string command, std::optional<std::string> unwrap, std::string key, bool refresh,
                            LoadSender tx) {
  spawn_sending(std::move(tx), state::LoadMsg{key, std::string(), state::LoadTarget::Options},
                [command = std::move(command), unwrap = std::move(unwrap), key, refresh] {
                  return load_options(command, unwrap, key, refresh).result;
                });
}

}  // namespace dyx::services
