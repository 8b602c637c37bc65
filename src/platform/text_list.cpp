/*
 * Builder appends texts back to back and records where each ends; finish moves the block into one
 * shared allocation, and operator[] slices a text between consecutive ends.
 */
#include "platform/text_list.hpp"

#include <algorithm>

namespace dyx::platform {

bool TextList::Builder::add(std::string_view text) {
  // Written as a subtraction, so the check cannot overflow.
  if (text.size() > kMaxBytes - block_.bytes.size()) return false;
  block_.bytes.append(text);
  block_.ends.push_back(static_cast<uint32_t>(block_.bytes.size()));
  return true;
}

TextList TextList::Builder::finish() && {
  TextList list;
  // An empty list keeps no block; size() then reads zero.
  if (block_.ends.empty()) return list;
  // Kept for as long as a form shows it: without the room left from growing.
  block_.bytes.shrink_to_fit();
  block_.ends.shrink_to_fit();
  list.block_ = std::make_shared<const Builder::Block>(std::move(block_));
  return list;
}

TextList::TextList(const std::vector<std::string>& texts) {
  Builder builder;
  for (const std::string& text : texts) builder.add(text);
  *this = std::move(builder).finish();
}

TextList::TextList(std::initializer_list<std::string_view> texts) {
  Builder builder;
  for (const std::string_view text : texts) builder.add(text);
  *this = std::move(builder).finish();
}

std::string_view TextList::operator[](size_t index) const {
  // With bytes "abcde" and ends {3, 5}, index 0 gives "abc" and index 1 gives "de".
  const size_t begin = index == 0 ? 0 : block_->ends[index - 1];
  return std::string_view(block_->bytes).substr(begin, block_->ends[index] - begin);
}

bool operator==(const TextList& a, const TextList& b) {
  // Lists sharing one block are equal without comparing their texts.
  return a.block_ == b.block_ || std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace dyx::platform
