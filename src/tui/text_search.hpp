#pragma once
// Finding a piece of text in the lines a view holds: the first match at or after a line, the next and the
// previous with wrap-around, and "match k of n". The text is scanned in one piece (memchr, memmem), never line by
// line, so a step over tens of megabytes costs milliseconds whatever the lines' lengths; nothing is kept per
// match, so memory does not grow with them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_text.hpp"

namespace dyx::tui {

// What to find inside one line. Smart case: a query without ASCII upper-case letters ignores ASCII case ("error"
// finds "Error"), one with any matches exactly. Matches never overlap: the next one starts where the last ended.
// A match lies inside one line: a query holding a line feed or a carriage return finds nothing.
class SearchPattern {
 public:
  SearchPattern() = default;
  explicit SearchPattern(std::string query);

  const std::string& query() const { return query_; }
  bool empty() const { return query_.empty(); }
  size_t length() const { return query_.size(); }
  // Where the first match in `text` at or after `from` starts; npos when there is none (always, when empty).
  size_t find(std::string_view text, size_t from = 0) const;

 private:
  size_t find_folded(std::string_view text, size_t from) const;

  std::string query_;  // lower-cased when folding
  bool fold_ = false;
};

// A match: bytes [begin, begin + pattern length) of a line.
struct SearchHit {
  size_t line = 0;
  size_t begin = 0;
  friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// Starts of the matches in one line, in order.
std::vector<size_t> matches_in(std::string_view line, const SearchPattern& pattern);

// One search over a text that does not change while it lasts: a view whose text changes searches anew. Views that
// hold their lines apart (styled lines, a live log) search a LineText of the same lines joined by line feeds.
class TextSearch {
 public:
  TextSearch() = default;
  // Counts every match and makes current the first one at or after byte `from_byte` of line `from`, or else the
  // first of all.
  TextSearch(SearchPattern pattern, const platform::LineText& text, size_t from, size_t from_byte = 0);

  // The next and the previous match, wrapping around the ends; nothing changes without matches.
  void next(const platform::LineText& text);
  void previous(const platform::LineText& text);

  const SearchPattern& pattern() const { return pattern_; }
  const std::optional<SearchHit>& current() const { return current_; }
  // 1-based position of the current match among all; 0 without one.
  size_t index() const { return index_; }
  size_t total() const { return total_; }
  // "match k of n", or "no match".
  std::string status() const;

 private:
  SearchPattern pattern_;
  std::optional<SearchHit> current_;
  size_t index_ = 0;
  size_t total_ = 0;
};

}  // namespace dyx::tui
