#pragma once
// Tells, piece by piece and without parsing anything twice, whether a text read so far can still be the
// beginning of one JSON document. Used to join the lines of a pretty-printed answer.
#include <cstdint>
#include <string_view>
#include <vector>

namespace dyx::platform {

class JsonPrefix {
 public:
  enum class State : uint8_t {
    Open,      // a document has begun and may go on
    Complete,  // one whole document, perhaps followed by white space
    Invalid,   // no document begins like this
  };

  // Reads more of the text; once Invalid, stays Invalid. Numbers are checked loosely (their characters only):
  // the parser that reads the completed text has the last word.
  State feed(std::string_view text);
  State state() const { return state_; }

 private:
  enum class Expect : uint8_t { Value, ValueOrClose, KeyOrClose, Key, Colon, CommaOrClose, Nothing };
  enum class Token : uint8_t { None, String, Escape, Unicode, Number, Literal };

  void step(char c);
  void start_value(char c);
  void punctuation(char c);
  void value_done();
  void close(char c);
  void fail() { state_ = State::Invalid; }

  State state_ = State::Open;
  Expect expect_ = Expect::Value;
  Token token_ = Token::None;
  bool key_ = false;            // the string being read is an object key
  uint8_t hex_left_ = 0;        // digits still due in a \u escape
  std::string_view literal_;    // the rest of true, false or null still due
  std::vector<char> open_;      // '{' and '[' not closed yet
};

}  // namespace dyx::platform
