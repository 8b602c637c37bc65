#include "tui/text_search.hpp"

#include <string.h>

#include <algorithm>

#include "platform/ascii.hpp"

namespace dyx::tui {
namespace {

constexpr size_t npos = std::string_view::npos;

// `text` equals the lower-case `query` once its ASCII letters are lowered.
bool equal_folded(const char* text, std::string_view query) {
  for (size_t i = 0; i < query.size(); ++i) {
    if (platform::ascii_lower(text[i]) != query[i]) return false;
  }
  return true;
}

// Where the last match starting in [from, limit) starts; `from` is where a line starts, since matches are
// found one after another from there.
size_t last_between(std::string_view text, size_t from, size_t limit, const SearchPattern& pattern) {
  // Cut where the last match that starts before the limit ends, so that no scan runs on past it.
  const std::string_view part = text.substr(0, std::min(text.size(), limit + pattern.length() - 1));
  size_t last = npos;
  for (size_t at = pattern.find(part, from); at != npos; at = pattern.find(part, at + pattern.length())) last = at;
  return last;
}

// The last match starting before `limit`. Blocks of whole lines are scanned backwards, each twice the size of the
// one before, so that the cost follows the distance to the match rather than the number of lines.
size_t last_before(const platform::LineText& text, size_t limit, const SearchPattern& pattern) {
  if (text.line_count() == 0) return npos;
  size_t line = text.line_at(limit);
  size_t block = size_t(4) << 10;
  while (true) {
    const size_t from = text.line_start(line);
    const size_t at = last_between(text.str(), from, limit, pattern);
    if (at != npos || from == 0) return at;
    limit = from;
    line = text.line_at(from > block ? from - block : 0);
    block *= 2;
  }
}

SearchHit hit_at(const platform::LineText& text, size_t offset) {
  const size_t line = text.line_at(offset);
  return SearchHit{line, offset - text.line_start(line)};
}

size_t offset_of(const platform::LineText& text, const SearchHit& hit) {
  return text.line_start(hit.line) + hit.begin;
}

}  // namespace

SearchPattern::SearchPattern(std::string query) : query_(std::move(query)) {
  if (query_.find_first_of("\r\n") != std::string::npos) query_.clear();
  fold_ = std::none_of(query_.begin(), query_.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
          std::any_of(query_.begin(), query_.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

size_t SearchPattern::find(std::string_view text, size_t from) const {
  if (query_.empty() || from > text.size() || text.size() - from < query_.size()) return npos;
  if (fold_) return find_folded(text, from);
  const void* found = ::memmem(text.data() + from, text.size() - from, query_.data(), query_.size());
  return found ? size_t(static_cast<const char*>(found) - text.data()) : npos;
}

// Candidates are the places of the first byte in either case, looked for in windows that double while they hold
// no match: one case may be frequent and the other absent, and the absent one must not be looked for to the end
// of a long text at every call, only as far as the match found.
size_t SearchPattern::find_folded(std::string_view text, size_t from) const {
  const size_t last = text.size() - query_.size();  // the last place a match can start
  const char* base = text.data();
  const char lower = query_[0];
  const char upper = platform::ascii_upper(lower);
  const std::string_view rest = std::string_view(query_).substr(1);
  size_t window = 64;
  for (size_t begin = from; begin <= last; begin += window, window *= 2) {
    const size_t end = std::min(last + 1, begin + window);
    const auto next_of = [&](char c, size_t at) -> size_t {
      const void* p = at < end ? ::memchr(base + at, c, end - at) : nullptr;
      return p ? size_t(static_cast<const char*>(p) - base) : npos;
    };
    size_t next_lower = next_of(lower, begin);
    size_t next_upper = upper == lower ? npos : next_of(upper, begin);
    while (true) {
      const size_t at = std::min(next_lower, next_upper);
      if (at == npos) break;
      if (equal_folded(base + at + 1, rest)) return at;
      if (at == next_lower) {
        next_lower = next_of(lower, at + 1);
      } else {
        next_upper = next_of(upper, at + 1);
      }
    }
    if (end == last + 1) break;
  }
  return npos;
}

std::vector<size_t> matches_in(std::string_view line, const SearchPattern& pattern) {
  std::vector<size_t> starts;
  for (size_t at = pattern.find(line); at != npos; at = pattern.find(line, at + pattern.length())) {
    starts.push_back(at);
  }
  return starts;
}

TextSearch::TextSearch(SearchPattern pattern, const platform::LineText& text, size_t from, size_t from_byte)
    : pattern_(std::move(pattern)) {
  const std::string& bytes = text.str();
  const size_t from_offset =
      from < text.line_count() ? text.line_start(from) + std::min(from_byte, text.line(from).size()) : bytes.size();
  std::optional<size_t> first;
  std::optional<size_t> first_from;
  size_t before_from = 0;
  for (size_t at = pattern_.find(bytes); at != npos; at = pattern_.find(bytes, at + pattern_.length())) {
    ++total_;
    if (!first) first = at;
    if (at < from_offset) {
      ++before_from;
    } else if (!first_from) {
      first_from = at;
    }
  }
  if (first_from) {
    current_ = hit_at(text, *first_from);
    index_ = before_from + 1;
  } else if (first) {
    current_ = hit_at(text, *first);
    index_ = 1;
  }
}

void TextSearch::next(const platform::LineText& text) {
  if (!current_ || current_->line >= text.line_count()) return;
  const size_t after = pattern_.find(text.str(), offset_of(text, *current_) + pattern_.length());
  if (after != npos) {
    current_ = hit_at(text, after);
    index_ = std::min(index_ + 1, total_);
    return;
  }
  const size_t first = pattern_.find(text.str());
  if (first == npos) return;
  current_ = hit_at(text, first);
  index_ = 1;
}

void TextSearch::previous(const platform::LineText& text) {
  if (!current_ || current_->line >= text.line_count()) return;
  const size_t before = last_before(text, offset_of(text, *current_), pattern_);
  if (before != npos) {
    current_ = hit_at(text, before);
    index_ = std::max<size_t>(index_ - 1, 1);
    return;
  }
  const size_t last = last_before(text, text.str().size(), pattern_);
  if (last == npos) return;
  current_ = hit_at(text, last);
  index_ = total_;
}

std::string TextSearch::status() const {
  if (!current_) return "no match";
  return "match " + std::to_string(index_) + " of " + std::to_string(total_);
}

}  // namespace dyx::tui
