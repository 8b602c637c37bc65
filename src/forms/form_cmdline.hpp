#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/effect.hpp"
#include "forms/form_model.hpp"

namespace dyx::forms {

// The flag name of a field: "_" becomes "-", and an upper-case letter becomes "-" and its lower case (no "-"
// before the first character): maxRetries → max-retries, URL → u-r-l.
std::string kebab_case(std::string_view name);

// "--" and the kebab_case of the name, when that is one plain word (letters, digits, "-", "_", "."); nothing
// otherwise. Names come from answers and documents: one with a blank, a quote or a "#" must not become several
// arguments, or end the command line early.
std::optional<std::string> field_flag(std::string_view name);

// The non-empty values the field sends, each after its flag: the text (a list's items), the chosen value, the
// checked values. A checkbox sends none: its flag alone says it is on.
std::vector<std::string> sent_values(const FormField& field);

// The value as one word of a command line: as it is when the word splitter gives it back unchanged, otherwise
// in single quotes, with each single quote inside written as '\''.
std::string quote_word(std::string_view value);

// The submit command with its placeholders filled in, then "--flag value" for every filled-in field whose name
// gives a flag; nothing without a submit command. Values are quoted so that splitting the line gives each back
// exactly, and are never expanded: "${HOME}" typed into a field reaches the application as typed.
std::optional<std::string> build_cmdline(const FormState& form);

// The same line as texts show it: the submit command as configured, placeholders unexpanded (they may stand for
// secrets), and every filled-in Password value masked.
std::optional<std::string> shown_cmdline(const FormState& form);

// The effect that submits the form: the line to run and the line to show. Nothing without a submit command.
std::optional<state::effects::SubmitForm> submit_effect(const FormState& form);

}  // namespace dyx::forms
