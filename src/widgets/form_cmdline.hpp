#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "widgets/form_model.hpp"

namespace dyx::widgets {

// The flag name of a field: "_" becomes "-", and an upper-case letter becomes "-" and its lower case (no "-"
// before the first character): maxRetries → max-retries, URL → u-r-l.
std::string kebab_case(std::string_view name);

// "--" and the kebab_case of the name, when that is one plain word (letters, digits, "-", "_", "."); nothing
// otherwise. Names come from answers and documents: one with a blank, a quote or a "#" must not become several
// arguments, or end the command line early.
std::optional<std::string> field_flag(std::string_view name);

// The value as one word of a command line: as it is when the word splitter gives it back unchanged, otherwise
// in single quotes, with each single quote inside written as '\''.
std::string quote_word(std::string_view value);

// The submit command with its placeholders filled in, then "--flag value" for every filled-in field whose name
// gives a flag; nothing without a submit command. Values are quoted so that splitting the line gives each back exactly, and are never
// expanded: "${HOME}" typed into a field reaches the application as typed.
std::optional<std::string> build_cmdline(const FormState& form);

}  // namespace dyx::widgets
