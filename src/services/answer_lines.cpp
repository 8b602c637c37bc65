#include "services/answer_lines.hpp"

#include <utility>

#include "platform/unicode_space.hpp"

namespace dyx::services {

using State = platform::JsonPrefix::State;

AnswerLines::Outcome AnswerLines::take(std::string_view line) {
  joined_.clear();
  const std::string_view text = platform::trim_space(line);
  if (pending_.empty()) return start(text);
  if (pending_.size() + 1 + text.size() > max_bytes_) {
    pending_.clear();
    return {std::nullopt, true};
  }
  pending_ += '\n';
  pending_ += text;
  prefix_.feed(text);
  switch (prefix_.feed("\n")) {
    case State::Open: return {};
    case State::Complete:
      joined_ = std::exchange(pending_, {});
      return {std::string_view(joined_)};
    case State::Invalid: break;
  }
  // Not the rest of that document after all: the joined lines are dropped and this one stands on its own.
  pending_.clear();
  return start(text);
}

AnswerLines::Outcome AnswerLines::start(std::string_view line) {
  if (line.empty()) return {};
  prefix_ = platform::JsonPrefix();
  prefix_.feed(line);
  // The line's end also ends a number standing alone.
  switch (prefix_.feed("\n")) {
    case State::Complete: return {line};
    case State::Open: pending_ = line; return {};
    case State::Invalid: return {};
  }
  return {};
}

}  // namespace dyx::services
