/*
 * Turns a form's fields into the command line its submit runs: each field name becomes a
 * "--kebab-case" flag, each non-empty value follows as one shell-quoted word, and a checked Bool
 * adds only its flag. build_cmdline and shown_cmdline walk the fields the same way through
 * add_field and Tokens; the shown line keeps the configured command unexpanded and writes Password
 * values as the mask. A field whose name does not turn into one plain word is left out of both
 * lines.
 */
#include "forms/form_cmdline.hpp"

#include <utf8proc.h>

#include <vector>

#include "platform/placeholders.hpp"
#include "platform/secret_mask.hpp"
#include "forms/form_validate.hpp"

namespace dyx::forms {
namespace {

// Capital I with dot above is the one letter whose lower case takes two code points without any context.
constexpr utf8proc_int32_t kDottedCapitalI = 0x130;

bool is_upper(utf8proc_int32_t cp) {
  // ASCII capitals are tested directly; beyond ASCII a code point counts as upper when utf8proc
  // puts it in Lu or calls it upper case.
  return (cp >= 'A' && cp <= 'Z') || utf8proc_category(cp) == UTF8PROC_CATEGORY_LU || utf8proc_isupper(cp);
}

void append_code_point(std::string& out, utf8proc_int32_t cp) {
  utf8proc_uint8_t bytes[4];
  // utf8proc_encode_char returns the byte count, which is how many bytes of the buffer are
  // appended.
  out.append(reinterpret_cast<const char*>(bytes), size_t(utf8proc_encode_char(cp, bytes)));
}

// What the word splitter treats specially: blanks, quotes, backslashes, and "#" opening a word.
bool needs_quotes(std::string_view value) {
  // Example: "a b" and "#x" need quotes and "abc" does not; an empty value is quoted so it still
  // stands as a word.
  return value.empty() || value.front() == '#' || value.find_first_of(" \t\n'\"\\") != std::string_view::npos;
}

class Tokens {
 public:
  explicit Tokens(std::string first) : line_(std::move(first)) {}
  void add(std::string_view flag, std::string_view value) {
    // An empty value adds neither flag nor value.
    if (value.empty()) return;
    flag_only(flag);
    line_ += ' ';
    line_ += quote_word(value);
  }
  void flag_only(std::string_view flag) {
    line_ += ' ';
    line_ += flag;
  }
  // The line is moved out, so take is called once, after the last field.
  std::string take() { return std::move(line_); }

 private:
  std::string line_;
};

// Letters (with their marks) and digits of any script, "-", "_" and ".": what the word splitter gives back as the
// same one word, and no application reads as more than a flag name.
bool plain_word_character(utf8proc_int32_t cp) {
  // ASCII is judged by hand: any space or punctuation other than '-', '_' and '.' makes the word
  // unplain.
  if (cp < 0x80) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == '-' ||
           cp == '_' || cp == '.';
  }
  // Beyond ASCII: letters of every kind, non-spacing and spacing marks, and decimal digits;
  // enclosing marks and other kinds of numbers are refused.
  switch (utf8proc_category(cp)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ND: return true;
    default: return false;
  }
}

bool plain_word(std::string_view word) {
  if (word.empty()) return false;
  for (size_t pos = 0; pos < word.size();) {
    utf8proc_int32_t cp = -1;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(word.data() + pos),
                                    utf8proc_ssize_t(word.size() - pos), &cp);
    // A byte sequence that is not UTF-8 (n <= 0) rejects the whole word, so raw bytes copied by
    // kebab_case never become a flag.
    if (n <= 0 || !plain_word_character(cp)) return false;
    pos += size_t(n);
  }
  return true;
}

// The chosen entry's value (its label where it has none); nothing without choices.
std::vector<std::string> chosen_values(const kinds::Select& select) {
  std::vector<std::string> out;
  // With no labels there is nothing to choose, even when values exist.
  if (select.labels.empty()) return out;
  const size_t i = select.selected;
  // Example: labels {A, B, C}, values {a, b} and selected 2 give "C"; selected 5 gives nothing.
  if (i < select.values.size()) out.emplace_back(select.values[i]);
  else if (i < select.labels.size()) out.emplace_back(select.labels[i]);
  return out;
}

std::vector<std::string> chosen_values(const kinds::MultiSelect& multi) {
  std::vector<std::string> out;
  for (size_t i = 0; i < multi.checked.size(); ++i) {
    if (!multi.checked[i]) continue;
    // Each checked index past the end of values falls back to its label; an index past both is
    // skipped.
    if (i < multi.values.size()) out.emplace_back(multi.values[i]);
    else if (i < multi.labels.size()) out.emplace_back(multi.labels[i]);
  }
  return out;
}

// `masked`: a Password value is written as the mask, for lines that are shown rather than run.
void add_field(Tokens& tokens, const FormField& field, bool masked) {
  // A field without a usable flag is left out entirely, values included.
  const std::optional<std::string> found = field_flag(field.name);
  if (!found) return;
  const std::string& flag = *found;
  const auto values = [&](bool hidden) {
    // Fields with several values repeat the flag per value, as in --tag a --tag b.
    for (const std::string& value : sent_values(field)) tokens.add(flag, hidden ? platform::kMaskedValue : value);
  };
  std::visit(PerKind{[&](const kinds::Bool&) {
                       // Only a value holding true adds the flag; a Bool field holding another
                       // type adds nothing.
                       if (const bool* on = std::get_if<bool>(&field.value); on && *on) tokens.flag_only(flag);
                     },
                     [&](const kinds::Password&) { values(masked); },
                     [&](const OneOf<kinds::Text, kinds::TextArea, kinds::Number, kinds::Array, kinds::Select,
                                     kinds::MultiSelect> auto&) { values(false); }},
             field.kind);
}

}  // namespace

std::string kebab_case(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 4);
  size_t pos = 0;
  bool first = true;
  // Example: "maxRetries" gives "max-retries", and "Max_Count" gives "max--count" because the '_'
  // and the capital C each add a hyphen.
  while (pos < name.size()) {
    utf8proc_int32_t cp = -1;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(name.data() + pos),
                                    utf8proc_ssize_t(name.size() - pos), &cp);
    if (n <= 0) {  // not UTF-8: copied byte by byte
      out += name[pos++];
      first = false;
      continue;
    }
    if (cp == '_') {
      out += '-';
    } else if (is_upper(cp)) {
      if (!first) out += '-';
      // utf8proc_tolower maps one code point to one, so this letter's two-code-point lower case is
      // written out by hand.
      if (cp == kDottedCapitalI) {
        out += "i\xCC\x87";
      } else {
        append_code_point(out, utf8proc_tolower(cp));
      }
    } else {
      // Every other code point, lower-case letters, digits and punctuation alike, is copied as its
      // original bytes.
      out.append(name.substr(pos, size_t(n)));
    }
    pos += size_t(n);
    first = false;
  }
  return out;
}

std::optional<std::string> field_flag(std::string_view name) {
  std::string word = kebab_case(name);
  // Example: "user name" keeps its space, fails plain_word, and gives no flag.
  if (!plain_word(word)) return std::nullopt;
  return "--" + word;
}

std::vector<std::string> sent_values(const FormField& field) {
  const std::string* text = field.text();
  std::vector<std::string> out = std::visit(
      PerKind{[](const kinds::Select& select) { return chosen_values(select); },
              [](const kinds::MultiSelect& multi) { return chosen_values(multi); },
              [text](const kinds::Array&) { return text ? split_items(*text) : std::vector<std::string>{}; },
              [text](const OneOf<kinds::Text, kinds::Password, kinds::TextArea, kinds::Number> auto&) {
                return text ? std::vector<std::string>{*text} : std::vector<std::string>{};
              },
              [](const kinds::Bool&) { return std::vector<std::string>{}; }},
      field.kind);
  // Empty values are dropped here, so an empty Text field sends no value at all.
  std::erase_if(out, [](const std::string& value) { return value.empty(); });
  return out;
}

std::string quote_word(std::string_view value) {
  if (!needs_quotes(value)) return std::string(value);
  std::string out = "'";
  for (const char c : value) {
    // Nothing escapes inside single quotes, so a quote closes the string, adds an escaped quote
    // and reopens it: it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += '\'';
  return out;
}

std::optional<std::string> build_cmdline(const FormState& form) {
  if (!form.submit) return std::nullopt;
  // Placeholders of the configured command only; the submit runner expands nothing, so values stay as typed.
  Tokens tokens(platform::expand_cmdline_env(*form.submit));
  for (const FormField& field : form.fields) add_field(tokens, field, false);
  return tokens.take();
}

std::optional<std::string> shown_cmdline(const FormState& form) {
  if (!form.submit) return std::nullopt;
  // The configured command is shown as written, without expanding its placeholders, and passwords
  // are masked.
  Tokens tokens(*form.submit);
  for (const FormField& field : form.fields) add_field(tokens, field, true);
  return tokens.take();
}

std::optional<state::effects::SubmitForm> submit_effect(const FormState& form) {
  std::optional<std::string> line = build_cmdline(form);
  if (!line) return std::nullopt;
  // The run line carries the real values and the shown line travels with it; the shown line exists
  // whenever the run line does, since both need form.submit.
  return state::effects::SubmitForm{std::move(*line), true, *shown_cmdline(form)};
}

}  // namespace dyx::forms
