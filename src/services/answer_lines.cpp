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
    return Outcome::TooLarge;
  }
  pending_ += '\n';
  pending_ += text;
  prefix_.feed(text);
  switch (prefix_.feed("\n")) {
    case State::Open: return Outcome::Nothing;
    case State::Complete: {
      const std::string joined = std::exchange(pending_, {});
      return read_(joined) ? Outcome::Document : Outcome::Nothing;
    }
    case State::Invalid: break;
  }
  // Not the rest of that document after all: the joined lines are dropped and this one stands on its own.
  pending_.clear();
  return start(text);
}

AnswerLines::Outcome AnswerLines::start(std::string_view line) {
  if (line.empty()) return Outcome::Nothing;
  if (read_(line)) return Outcome::Document;
  prefix_ = platform::JsonPrefix();
  prefix_.feed(line);
  // The line's end also ends a number standing alone.
  if (prefix_.feed("\n") == State::Open) pending_ = line;
  return Outcome::Nothing;
}

}  // namespace dyx::services
