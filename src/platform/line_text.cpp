/*
 * Splits texts into lines and keeps, for LineText, an index of line starts built on first use.
 * for_each_line is the one scanner behind split_lines, first_lines and Starts, so views and index
 * agree. Big texts report their size to note_released when replaced or destroyed, and each built
 * or moved-from text draws a fresh identity from a shared counter.
 */
#include "platform/line_text.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/memory_release.hpp"
#include "platform/os_compat.hpp"

namespace dyx::platform {
namespace {

// Texts from this size on are worth giving their memory back for.
constexpr size_t kBigText = size_t(1) << 20;

uint64_t next_identity() {
  static std::atomic<uint64_t> counter{0};
  // The counter starts at 1, so no built text shares the 0 of a default-constructed one.
  return ++counter;
}

// Calls emit(begin, length) for each line of `text` until it returns false.
template <class Emit>
void for_each_line(std::string_view text, Emit emit) {
  size_t begin = 0;
  while (begin < text.size()) {
    const void* found = std::memchr(text.data() + begin, '\n', text.size() - begin);
    const size_t end = found ? size_t(static_cast<const char*>(found) - text.data()) : text.size();
    size_t length = end - begin;
    // A '\r' is dropped only before a found '\n', so an unterminated last line keeps it. A final
    // '\n' moves begin to the end, so no empty line follows it.
    if (found && length > 0 && text[end - 1] == '\r') --length;
    if (!emit(begin, length)) return;
    begin = end + 1;
  }
}

}  // namespace

std::vector<std::string_view> split_lines(std::string_view text) {
  // No text has more lines than bytes, so its size as the limit never stops the split early.
  return first_lines(text, text.size());
}

std::vector<std::string_view> first_lines(std::string_view text, size_t max) {
  std::vector<std::string_view> lines;
  if (max == 0) return lines;
  for_each_line(text, [&](size_t begin, size_t length) {
    lines.push_back(text.substr(begin, length));
    return lines.size() < max;
  });
  return lines;
}

LineText::LineText(std::string text) : text_(std::move(text)), identity_(next_identity()) {
  // A big text usually arrives right after the bigger parse that made it was freed.
  if (text_.size() >= kBigText) note_released(text_.size());
}

LineText::LineText(LineText&& other) noexcept
    : text_(std::move(other.text_)), identity_(other.identity_), starts_(std::move(other.starts_)) {
  other.text_.clear();
  other.starts_.reset();
  // The emptied source gets a new identity, so views built from the old text no longer match it.
  other.identity_ = next_identity();
}

LineText& LineText::operator=(LineText&& other) noexcept {
  if (this == &other) return *this;
  // The big text about to be replaced is counted as freed.
  if (text_.size() >= kBigText) note_released(text_.size());
  text_ = std::move(other.text_);
  identity_ = other.identity_;
  starts_ = std::move(other.starts_);
  other.text_.clear();
  other.starts_.reset();
  other.identity_ = next_identity();
  return *this;
}

LineText::~LineText() {
  if (text_.size() >= kBigText) note_released(text_.size());
}

LineText::Starts::Starts(std::string_view text) {
  // Counted first, so the index is allocated once at its size.
  const size_t count = size_t(std::count(text.begin(), text.end(), '\n')) + (text.ends_with('\n') ? 0 : 1);
  const bool narrow = text.size() <= std::numeric_limits<uint32_t>::max();
  if (narrow) {
    narrow_.reserve(count);
    prefer_large_pages(narrow_.data(), narrow_.capacity() * sizeof(uint32_t));
  } else {
    wide_.reserve(count);
    prefer_large_pages(wide_.data(), wide_.capacity() * sizeof(size_t));
  }
  for_each_line(text, [&](size_t begin, size_t) {
    if (narrow) {
      narrow_.push_back(uint32_t(begin));
    } else {
      wide_.push_back(begin);
    }
    return true;
  });
}

std::string_view LineText::line(size_t index) const {
  const Starts& begins = starts();
  const size_t begin = begins[index];
  const bool last = index + 1 == begins.size();
  // Every line but an unterminated last one ends at a line feed, perhaps after a carriage return.
  const bool terminated = !last || text_.back() == '\n';
  size_t end = last ? text_.size() - (terminated ? 1 : 0) : begins[index + 1] - 1;
  if (terminated && end > begin && text_[end - 1] == '\r') --end;
  return std::string_view(text_).substr(begin, end - begin);
}

size_t LineText::line_at(size_t offset) const {
  const Starts& begins = starts();
  return begins.line_at(offset);
}

size_t LineText::Starts::line_at(size_t offset) const {
  // upper_bound finds the first start past offset, and the line before it holds the offset. With
  // starts {0, 4}, offset 3 (the '\n') gives 1 - 1 = 0.
  const auto last_at_or_before = [offset](const auto& begins) {
    return size_t(std::upper_bound(begins.begin(), begins.end(), offset) - begins.begin()) - 1;
  };
  return wide_.empty() ? last_at_or_before(narrow_) : last_at_or_before(wide_);
}

const LineText::Starts& LineText::starts() const {
  // The index is built once; a move carries it along with the text.
  if (!starts_) starts_.emplace(text_);
  return *starts_;
}

}  // namespace dyx::platform
