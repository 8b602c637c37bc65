#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "widgets/form_model.hpp"

namespace dyx::widgets {

// The flag name of a field: "_" becomes "-", and an upper-case letter becomes "-" and its lower case (no "-"
// before the first character): maxRetries → max-retries, URL → u-r-l.
std::string kebab_case(std::string_view name);

// The value as one word of a command line: as it is when the word splitter gives it back unchanged, otherwise
// in single quotes, with each single quote inside written as '\''.
std::string quote_word(std::string_view value);

// The submit command with its placeholders filled in, then "--flag value" for every filled-in field; nothing
// without a submit command. Values are quoted so that splitting the line gives each back exactly, and are never
// expanded: "${HOME}" typed into a field reaches the application as typed.
std::optional<std::string> build_cmdline(const FormState& form);

// The command line as it may leave the program for the user's eyes or clipboard: build_cmdline with every filled-in
// password written as "********".
std::optional<std::string> masked_cmdline(const FormState& form);

}  // namespace dyx::widgets
