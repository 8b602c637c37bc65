#include "services/options.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/number_text.hpp"
#include "platform/process.hpp"
#include "services/cli_runner.hpp"
#include "services/options_cache.hpp"

namespace dyx::services {
namespace {

using state::LoadChoices;
using Event = Json::parse_event_t;

constexpr std::string_view kDefaultPath = "data.items";

std::vector<std::string> pieces_of(std::string_view path) {
  std::vector<std::string> pieces;
  for (;;) {
    const size_t dot = path.find('.');
    pieces.emplace_back(path.substr(0, dot));
    if (dot == std::string_view::npos) return pieces;
    path.remove_prefix(dot + 1);
  }
}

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

// Labels and values as they come; while every label is its value, one list serves both.
class ChoicesBuilder {
 public:
  void add(std::string_view label, std::string_view value) {
    // The list never outgrows the largest answer, whatever numbers written out in full make of it.
    if (labels_.bytes() + (values_ ? values_->bytes() : 0) + label.size() + value.size() > platform::kMaxAnswerBytes) {
      return;
    }
    if (!values_ && label != value) values_ = labels_;
    labels_.add(label);
    if (values_) values_->add(value);
  }
  LoadChoices finish() && {
    LoadChoices choices;
    choices.labels = std::move(labels_).finish();
    choices.values = values_ ? std::move(*values_).finish() : choices.labels;
    return choices;
  }

 private:
  platform::TextList::Builder labels_;
  std::optional<platform::TextList::Builder> values_;
};

// How the elements of a list become choices.
struct ElementRule {
  bool each_element = false;  // "list[]value/label": both picked out of every element
  std::string value_path = "id";
  std::string label_path = "title";

  void add(ChoicesBuilder& choices, const Json& element) const {
    if (each_element) {
      std::string value = or_compact(option_text(walk(element, value_path)), element);
      const std::string label = option_text(walk(element, label_path)).value_or(value);
      return choices.add(label, value);
    }
    // A list of strings, or of objects with id/value and title/name; other elements are skipped.
    if (const auto* text = element.get_ptr<const Json::string_t*>()) return choices.add(*text, *text);
    if (!element.is_object()) return;
    const std::string* id = json_string(element, "id");
    const std::string value = or_compact(id ? id : json_string(element, "value"), element);
    const std::string* title = json_string(element, "title");
    const std::string* label = title ? title : json_string(element, "name");
    choices.add(label ? *label : value, value);
  }
};

// A list that a path names, as the answer is read: absent until its path is met, then a list or something else.
// A key met again replaces what it held before, as in the document's tree.
struct Candidate {
  enum class Found { Absent, NotAList, List };
  std::vector<std::string> pieces;
  Found found = Found::Absent;
  ChoicesBuilder choices;

  void reset(Found now) {
    found = now;
    choices = ChoicesBuilder();
  }
};

// Reads an answer once and keeps only what the candidates' paths lead to: everything else is parsed but never
// stored, and each element of a candidate list becomes its choice as soon as it is read and is then dropped. So
// memory follows the choices, not the answer's tree.
class ChoicesReader {
 public:
  ChoicesReader(std::vector<Candidate> candidates, ElementRule rule)
      : candidates_(std::move(candidates)), rule_(std::move(rule)) {}

  bool on_event(int depth, Event event, Json& parsed) {
    const auto d = static_cast<size_t>(depth);
    switch (event) {
      case Event::key: return on_key(d, parsed.get_ref<const std::string&>());
      case Event::object_start:
      case Event::array_start: return on_start(d, event == Event::array_start);
      case Event::value: return on_value(d, parsed, true);
      case Event::object_end:
      case Event::array_end: return on_value(d, parsed, false);
    }
    return true;
  }

  std::vector<Candidate>& candidates() { return candidates_; }

 private:
  // Whether the keys down to `depth` follow the candidate's path.
  bool on_path(const Candidate& c, size_t depth) const {
    if (depth > c.pieces.size()) return false;
    for (size_t k = 1; k <= depth; ++k) {
      if (k >= keys_.size() || !keys_[k] || *keys_[k] != c.pieces[k - 1]) return false;
    }
    return true;
  }
  // Whether `depth` lies inside an element of the candidate's list.
  bool in_list(const Candidate& c, size_t depth) const {
    const size_t list = c.pieces.size();
    return depth > list && c.found == Candidate::Found::List && on_path(c, list) && arrays_.size() > list &&
           arrays_[list];
  }
  bool wanted(size_t depth) const {
    return std::any_of(candidates_.begin(), candidates_.end(),
                       [&](const Candidate& c) { return on_path(c, depth) || in_list(c, depth); });
  }

  bool on_key(size_t depth, const std::string& key) {
    keys_.resize(depth + 1);
    keys_[depth] = key;
    for (Candidate& c : candidates_) {
      if (on_path(c, depth)) c.reset(Candidate::Found::Absent);
    }
    return wanted(depth);
  }

  bool on_start(size_t depth, bool array) {
    const bool keep = wanted(depth);
    for (Candidate& c : candidates_) {
      if (depth == c.pieces.size() && on_path(c, depth)) {
        c.reset(array ? Candidate::Found::List : Candidate::Found::NotAList);
      }
    }
    keys_.resize(depth + 1);
    arrays_.resize(depth + 1);
    arrays_[depth] = array;
    return keep;
  }

  // A value has been read whole: a candidate's element becomes a choice and is dropped.
  bool on_value(size_t depth, const Json& value, bool scalar) {
    for (Candidate& c : candidates_) {
      if (scalar && depth == c.pieces.size() && on_path(c, depth)) c.reset(Candidate::Found::NotAList);
      if (depth == c.pieces.size() + 1 && in_list(c, depth)) {
        rule_.add(c.choices, value);
        return false;
      }
    }
    return true;
  }

  std::vector<Candidate> candidates_;
  ElementRule rule_;
  std::vector<std::optional<std::string>> keys_;  // by depth: the key the value at that depth sits under
  std::vector<bool> arrays_;                      // by depth: whether the container there is a list
};

// The element rule and candidate lists of an unwrap path.
ChoicesReader reader_for(std::string_view path) {
  const size_t brackets = path.find("[]");
  if (brackets == std::string_view::npos) {
    std::vector<Candidate> candidates(1);
    candidates[0].pieces = pieces_of(path);
    if (path != kDefaultPath) candidates.emplace_back().pieces = pieces_of(kDefaultPath);
    return ChoicesReader(std::move(candidates), ElementRule{});
  }
  std::string_view rest = path.substr(brackets + 2);
  rest.remove_prefix(std::min(rest.find_first_not_of('.'), rest.size()));
  ElementRule rule{.each_element = true};
  if (!rest.empty()) {
    const size_t slash = rest.find('/');
    rule.value_path = rest.substr(0, slash);
    rule.label_path = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
  }
  std::vector<Candidate> candidates(1);
  candidates[0].pieces = pieces_of(path.substr(0, brackets));
  return ChoicesReader(std::move(candidates), std::move(rule));
}

}  // namespace

Result<LoadChoices, CommandError> parse_options(std::string_view answer, const std::optional<std::string>& unwrap) {
  ChoicesReader reader = reader_for(unwrap ? std::string_view(*unwrap) : kDefaultPath);
  auto parsed = parse_answer(answer, [&reader](int depth, Event event, Json& value) {
    return reader.on_event(depth, event, value);
  });
  if (!parsed) return fail(std::move(parsed.error()));
  // The path's own list when the path leads anywhere, else the fallback's (without "[]" only).
  for (Candidate& c : reader.candidates()) {
    if (c.found == Candidate::Found::Absent) continue;
    if (c.found == Candidate::Found::NotAList) return LoadChoices{};
    return std::move(c.choices).finish();
  }
  return LoadChoices{};
}

state::LoadMsg load_options(const std::string& command, const std::optional<std::string>& unwrap, std::string key,
                            bool refresh, std::optional<std::chrono::seconds> ttl) {
  // Keyed by the command as configured: placeholders are expanded only when it runs.
  const std::string cache_key = command + "|" + unwrap.value_or("");
  auto reply = [&](state::LoadResult result) {
    return state::LoadMsg{std::move(key), std::move(result), state::LoadTarget::Options};
  };
  if (ttl && !refresh) {
    if (auto cached = options_cache().fresh(cache_key, *ttl, OptionsCache::Clock::now())) {
      return reply(std::move(*cached));
    }
  }
  auto answer = run_cmdline_to_text(command);
  if (!answer) return reply(state::LoadError{.text = std::move(answer.error().message), .path = {}});
  auto choices = parse_options(*answer, unwrap);
  answer = std::string();  // freed before the choices travel on
  if (!choices) return reply(state::LoadError{.text = std::move(choices.error().message), .path = {}});
  if (ttl) options_cache().store(cache_key, *choices, OptionsCache::Clock::now());
  return reply(std::move(*choices));
}

void spawn_load_options_cmd(std::string command, std::optional<std::string> unwrap, std::string key, bool refresh,
                            std::optional<std::chrono::seconds> ttl, LoadSender tx) {
  spawn_sending(std::move(tx), state::LoadMsg{key, state::LoadError{}, state::LoadTarget::Options},
                [command = std::move(command), unwrap = std::move(unwrap), key, refresh, ttl] {
                  return load_options(command, unwrap, key, refresh, ttl).result;
                });
}

}  // namespace dyx::services
