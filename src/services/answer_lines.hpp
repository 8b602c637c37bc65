#pragma once
// The JSON documents among the lines a command prints: a line that is a whole document is one; a line that
// only begins one (the first line of a pretty-printed answer) is joined with the lines after it until the
// document is complete. Lines that are neither, such as log lines, are skipped. Documents are handed over as
// text, unparsed: a big answer is read once, by whoever takes it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json_prefix.hpp"
#include "platform/process.hpp"

namespace dyx::services {

// No answer may grow beyond the runner's bound, however it arrives.
class AnswerLines {
 public:
  explicit AnswerLines(size_t max_bytes = platform::kMaxAnswerBytes) : max_bytes_(max_bytes) {}

  struct Outcome {
    // The text of a document that ends with this line, valid until the next take. Its structure is whole;
    // whether its numbers are is the parser's to say.
    std::optional<std::string_view> document;
    bool too_large = false;  // a document being joined has outgrown the bound
  };
  Outcome take(std::string_view line);

 private:
  // A line on its own: a document, the beginning of one, or nothing.
  Outcome start(std::string_view line);

  size_t max_bytes_;
  std::string pending_;
  std::string joined_;
  platform::JsonPrefix prefix_;
};

}  // namespace dyx::services
