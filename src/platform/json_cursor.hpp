#pragma once
// The lexical half of the direct JSON readers: white space, punctuation, strings and numbers, read straight from
// the text. Every check the library's reader makes is made here too; whatever fails is left to the value tree,
// which gives the error text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dyx {

class JsonCursor {
 public:
  explicit JsonCursor(std::string_view in) : in_(in) {}

  std::string_view input() const { return in_; }
  // Of the next byte to read.
  size_t position() const { return at_; }
  // After the white space: the next byte, or 0 at the end.
  char peek();
  // True at the end, white space skipped.
  bool at_end();
  // Skips `c` (after white space) when it is next.
  bool take(char c);
  // After a value: true at a ',' (skipped), false at the closing bracket (skipped); nothing for anything else.
  std::optional<bool> separator(char close);
  // "true", "false" or "null", when it is next.
  bool word(std::string_view text);

  // A string at its opening quote. `text` lies in the input when there were no escapes, otherwise in the
  // cursor's own buffer (valid until the next string).
  struct StringRead {
    std::string_view text;
    bool escaped = false;
  };
  std::optional<StringRead> string();

  // A number as the grammar allows it; `digits` is the integer part without sign.
  struct NumberRead {
    std::string_view text;
    std::string_view digits;
    bool negative = false;
    bool integer = true;  // no fraction and no exponent
    // An integer the reader keeps as a 64-bit integer, which the writer gives back digit for digit.
    bool fits_64_bits() const;
    // Any other number, when the library reads it as the same double: finite, and not underflowing to zero.
    std::optional<double> as_double() const;
  };
  std::optional<NumberRead> number();

 private:
  void skip_space();
  bool raw_run();
  bool escape();
  std::optional<uint32_t> hex4();
  bool skip_digits();

  std::string_view in_;
  size_t at_ = 0;
  std::string decoded_;
};

}  // namespace dyx
