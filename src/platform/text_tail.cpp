/*
 * append keeps up to twice the bound, trimming back to bound bytes; text takes the last bound
 * bytes, skipping continuation bytes to start on a character.
 */
#include "platform/text_tail.hpp"

namespace dyx::platform {

void TextTail::append(std::string_view bytes) {
  if (bytes.size() >= bound_) {
    kept_.assign(bytes.substr(bytes.size() - bound_));
    return;
  }
  kept_.append(bytes);
  if (kept_.size() > 2 * bound_) kept_.erase(0, kept_.size() - bound_);
}

std::string TextTail::text() const {
  size_t start = kept_.size() > bound_ ? kept_.size() - bound_ : 0;
  while (start < kept_.size() && (static_cast<unsigned char>(kept_[start]) & 0xC0) == 0x80) ++start;
  return kept_.substr(start);
}

}  // namespace dyx::platform
