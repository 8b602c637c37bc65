#include "services/answer_lines.hpp"

#include <utility>

#include "platform/unicode_space.hpp"

namespace dyx::services {

using State = platform::JsonPrefix::State;

AnswerLines::Outcome AnswerLines::take(std::string_view line) {
  const std::string_view text = platform::trim_space(line);
  if (pending_.empty()) return start(text);
  if (pending_.size() + 1 + text.size() > max_bytes_) {
    pending_.clear();
    return {std::nullopt, true};
  }
  pending_ += '\n';
  pending_ += text;
  prefix_.feed("\n");
  switch (prefix_.feed(text)) {
    case State::Open: return {};
    case State::Complete: {
      auto document = parse_json(std::exchange(pending_, {}));
      return {document ? std::optional<Json>(std::move(*document)) : std::nullopt};
    }
    case State::Invalid: break;
  }
  // Not the rest of that document after all: the joined lines are dropped and this one stands on its own.
  pending_.clear();
  return start(text);
}

AnswerLines::Outcome AnswerLines::start(std::string_view line) {
  if (line.empty()) return {};
  if (auto document = parse_json(line)) return {std::move(*document)};
  prefix_ = platform::JsonPrefix();
  if (prefix_.feed(line) == State::Open) pending_ = line;
  return {};
}

}  // namespace dyx::services
