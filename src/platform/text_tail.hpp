#pragma once
// The end of a stream that may be endless: a child's standard error kept for the report of its failure.
#include <cstddef>
#include <string>
#include <string_view>

namespace dyx::platform {

inline constexpr size_t kStderrTailBytes = size_t(64) << 10;

class TextTail {
 public:
  explicit TextTail(size_t bound = kStderrTailBytes) : bound_(bound) {}

  void append(std::string_view bytes);
  // The last `bound` bytes at most, starting at a character: a cut never leaves half of one.
  std::string text() const;

 private:
  size_t bound_;
  // Up to twice the bound, so that dropping the front is rare.
  std::string kept_;
};

}  // namespace dyx::platform
