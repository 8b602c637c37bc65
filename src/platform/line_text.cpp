#include "platform/line_text.hpp"

#include <cstring>

namespace dyx::platform {
namespace {

// Calls emit(begin, length) for each line of `text`.
template <class Emit>
void for_each_line(std::string_view text, Emit emit) {
  size_t begin = 0;
  while (begin < text.size()) {
    const void* found = std::memchr(text.data() + begin, '\n', text.size() - begin);
    const size_t end = found ? size_t(static_cast<const char*>(found) - text.data()) : text.size();
    size_t length = end - begin;
    if (found && length > 0 && text[end - 1] == '\r') --length;
    emit(begin, length);
    begin = end + 1;
  }
}

}  // namespace

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for_each_line(text, [&](size_t begin, size_t length) { lines.push_back(text.substr(begin, length)); });
  return lines;
}

std::string_view LineText::line(size_t index) const {
  const Span& span = spans()[index];
  return std::string_view(text_).substr(span.begin, span.length);
}

const std::vector<LineText::Span>& LineText::spans() const {
  if (!spans_) {
    std::vector<Span> found;
    for_each_line(text_, [&](size_t begin, size_t length) { found.push_back(Span{begin, length}); });
    spans_ = std::move(found);
  }
  return *spans_;
}

}  // namespace dyx::platform
