#pragma once
// The JSON documents among the lines a command prints: a line that is a whole document is one; a line that
// only begins one (the first line of a pretty-printed answer) is joined with the lines after it until the
// document is complete. Lines that are neither, such as log lines, are skipped. Whether a text is a document is
// the reader's to say, which reads it as it says so: a big answer on one line is read once, and only a line it
// refuses is looked at again.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/json_prefix.hpp"
#include "platform/process.hpp"

namespace dyx::services {

class AnswerLines {
 public:
  // Reads a text that may be a document; false when it is none.
  using Reader = std::function<bool(std::string_view text)>;

  // No answer may grow beyond the runner's bound, however it arrives.
  explicit AnswerLines(Reader read, size_t max_bytes = platform::kMaxAnswerBytes)
      : read_(std::move(read)), max_bytes_(max_bytes) {}

  enum class Outcome : uint8_t {
    Nothing,   // no document ends with this line
    Document,  // the reader took a document that ends with this line
    TooLarge,  // a document being joined has outgrown the bound
  };
  Outcome take(std::string_view line);

 private:
  // A line on its own: a document, the beginning of one, or nothing.
  Outcome start(std::string_view line);

  Reader read_;
  size_t max_bytes_;
  std::string pending_;
  platform::JsonPrefix prefix_;
};

}  // namespace dyx::services
