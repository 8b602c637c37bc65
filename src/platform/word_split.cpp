#include "platform/word_split.hpp"

#include <optional>

namespace dyx::platform {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Inside double quotes a backslash protects only these.
bool is_escapable_in_double_quotes(char c) { return c == '"' || c == '$' || c == '`' || c == '\\'; }

// Appends the double-quoted piece whose content starts at `i` to `word`; the position after the closing quote,
// or nothing when the quote is never closed.
std::optional<size_t> read_double_quoted(std::string_view text, size_t i, std::string& word) {
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') return i + 1;
    if (c != '\\') {
      word += c;
      ++i;
      continue;
    }
    if (i + 1 == text.size()) return std::nullopt;
    const char next = text[i + 1];
    if (next != '\n') {
      if (!is_escapable_in_double_quotes(next)) word += '\\';
      word += next;
    }
    i += 2;
  }
  return std::nullopt;
}

}  // namespace

Result<std::vector<std::string>> split_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;  // also true for a word that is still empty, like ''
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (is_blank(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      ++i;
    } else if (c == '#' && !in_word) {
      const size_t newline = text.find('\n', i);
      i = newline == std::string_view::npos ? text.size() : newline;
    } else if (c == '\'') {
      const size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) return fail("unterminated single quote");
      word.append(text.substr(i + 1, close - i - 1));
      in_word = true;
      i = close + 1;
    } else if (c == '"') {
      const std::optional<size_t> after = read_double_quoted(text, i + 1, word);
      if (!after) return fail("unterminated double quote");
      in_word = true;
      i = *after;
    } else if (c == '\\') {
      if (i + 1 == text.size()) return fail("backslash at the end");
      // A backslash-newline vanishes without starting a word.
      if (text[i + 1] != '\n') {
        word += text[i + 1];
        in_word = true;
      }
      i += 2;
    } else {
      word += c;
      in_word = true;
      ++i;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace dyx::platform
