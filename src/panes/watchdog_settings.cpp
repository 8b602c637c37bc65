/*
 * Reads watchdog settings from a MenuItem or a JSON spec and turns them into a supervision key.
 * for_each_setting is the single list of settings: each visit receives the key name, the MenuItem
 * member and the WatchdogConfig member. Both readers, the key list and the key builder all walk
 * that list, so a setting added there reaches all of them. Overloads of entry_value,
 * document_value and add_value are chosen by the field's type, which is passed as a pointer only
 * to pick the overload.
 */
#include "panes/watchdog_settings.hpp"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ascii.hpp"

namespace dyx::panes {
namespace {

// Every watchdog setting, once: its key in entries and documents, where an entry holds it and where the settings
// record does.
template <class Visit>
void for_each_setting(Visit&& visit) {
  using model::MenuItem;
  using state::WatchdogConfig;
  visit("sequential", &MenuItem::sequential, &WatchdogConfig::sequential);
  visit("auto_restart", &MenuItem::auto_restart, &WatchdogConfig::auto_restart);
  visit("max_retries", &MenuItem::max_retries, &WatchdogConfig::max_retries);
  visit("restart_delay_ms", &MenuItem::restart_delay_ms, &WatchdogConfig::restart_delay_ms);
  visit("stop_on_failure", &MenuItem::stop_on_failure, &WatchdogConfig::stop_on_failure);
  visit("allowed_exit_codes", &MenuItem::allowed_exit_codes, &WatchdogConfig::allowed_exit_codes);
  visit("on_panic_exit_cmd", &MenuItem::on_panic_exit_cmd, &WatchdogConfig::on_panic_exit_cmd);
  // "stderr" is the only key that differs from its field names.
  visit("stderr", &MenuItem::stderr_lines, &WatchdogConfig::stderr_lines);
}

// Position i is converted to StderrLines(i), so this order must follow the enum's values.
constexpr std::string_view kStderrNames[] = {"discard", "show"};

// Letter case aside; nothing for another text.
std::optional<state::StderrLines> stderr_lines_named(std::string_view text) {
  const std::string lowered = platform::ascii_lower(std::string(text));
  for (size_t i = 0; i < std::size(kStderrNames); ++i) {
    // Compares the lowered text, so "SHOW" matches "show".
    if (lowered == kStderrNames[i]) return state::StderrLines(i);
  }
  return std::nullopt;
}

// --- An entry's value of a setting, as the settings record holds it.

template <class Given, class Field>
std::optional<Field> entry_value(const Given& given, Field*) {
  // The entry's value is converted straight to the record's field type.
  return Field(given);
}

// The entry holds a name, and an unknown name gives nothing, so the record's value stays.
std::optional<state::StderrLines> entry_value(const std::string& given, state::StderrLines*) {
  return stderr_lines_named(given);
}

// --- A document's value of a setting; nothing when it has another type.

std::optional<bool> document_value(const Json& value, bool*) {
  return value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt;
}

std::optional<uint64_t> document_value(const Json& value, uint64_t*) {
  if (!value.is_number_integer()) return std::nullopt;
  // Unsigned values pass as they are, and signed ones only when not negative, e.g. -1 counts as
  // absent and 5 stays 5.
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  const int64_t signed_value = value.get<int64_t>();
  if (signed_value < 0) return std::nullopt;
  return static_cast<uint64_t>(signed_value);
}

std::optional<std::vector<int32_t>> document_value(const Json& value, std::vector<int32_t>*) {
  const auto* list = value.get_ptr<const Json::array_t*>();
  if (!list) return std::nullopt;
  std::vector<int32_t> codes;
  for (const Json& element : *list) {
    if (element.is_number_unsigned()) {
      const uint64_t code = element.get<uint64_t>();
      // Unsigned codes above the int64 maximum are dropped, and kept codes are cut to 32 bits,
      // e.g. 4294967297 becomes 1.
      if (code <= uint64_t(std::numeric_limits<int64_t>::max())) codes.push_back(static_cast<int32_t>(code));
    } else if (element.is_number_integer()) {
      // Negative codes are kept, also cut to 32 bits. Non-integer elements are skipped, so a list
      // of only such elements gives an empty list, not an absent one.
      codes.push_back(static_cast<int32_t>(element.get<int64_t>()));
    }
  }
  return codes;
}

std::optional<std::string> document_value(const Json& value, std::optional<std::string>*) {
  const auto* text = value.get_ptr<const std::string*>();
  // Any string counts, an empty one included.
  return text ? std::optional(*text) : std::nullopt;
}

std::optional<state::StderrLines> document_value(const Json& value, state::StderrLines*) {
  const auto* text = value.get_ptr<const std::string*>();
  return text ? stderr_lines_named(*text) : std::nullopt;
}

// --- A setting's part of the supervision key.

void add_part(std::string& key, std::string_view part) {
  // The length prefix keeps parts apart: commands "ab","c" give "2:ab1:c" while "a","bc" give
  // "1:a2:bc".
  key += std::to_string(part.size());
  key += ':';
  key += part;
}

void add_value(std::string& key, bool value) { key += value ? '1' : '0'; }
void add_value(std::string& key, uint64_t value) { key += std::to_string(value); }
void add_value(std::string& key, const std::vector<int32_t>& codes) {
  // Each code is followed by a comma, e.g. [1,2] gives "1,2,", and an empty list adds nothing.
  for (int32_t code : codes) key += std::to_string(code) + ",";
}
void add_value(std::string& key, const std::optional<std::string>& text) {
  // An unset text adds nothing while an empty one adds "0:", so the two keys differ.
  if (text) add_part(key, *text);
}
// Writes the name rather than the number.
void add_value(std::string& key, state::StderrLines lines) { key += kStderrNames[size_t(lines)]; }

}  // namespace

state::WatchdogConfig watchdog_config(const model::MenuItem& item) {
  state::WatchdogConfig config;
  // Only the item's set fields are applied; the rest keep WatchdogConfig's initial values.
  for_each_setting([&](std::string_view, auto entry, auto field) {
    const auto& given = item.*entry;
    if (!given) return;
    if (auto value = entry_value(*given, &(config.*field))) config.*field = std::move(*value);
  });
  return config;
}

state::WatchdogConfig watchdog_config(const Json& spec) {
  state::WatchdogConfig config;
  // Each setting is looked up by its key name, and a value of the wrong type leaves the field
  // untouched.
  for_each_setting([&](std::string_view name, auto, auto field) {
    const Json* value = json_member(spec, name);
    if (!value) return;
    if (auto given = document_value(*value, &(config.*field))) config.*field = std::move(*given);
  });
  return config;
}

std::span<const std::string_view> watchdog_setting_keys() {
  // Built once from for_each_setting, so the list always matches the readers.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> names;
    for_each_setting([&names](std::string_view name, auto, auto) { names.push_back(name); });
    return names;
  }();
  return keys;
}

std::span<const std::string_view> stderr_lines_names() { return kStderrNames; }

// True only for "discard" or "show", in any letter case.
bool names_stderr_lines(std::string_view text) { return stderr_lines_named(text).has_value(); }

// The commands come first, then each setting as "|name=value", e.g. a true sequential adds
// "|sequential=1". Every setting is written, given or not, so configs with equal values give equal
// keys.
std::string supervision_key(const std::vector<std::string>& commands, const state::WatchdogConfig& config) {
  std::string key;
  for (const std::string& command : commands) add_part(key, command);
  for_each_setting([&](std::string_view name, auto, auto field) {
    key += '|';
    key += name;
    key += '=';
    add_value(key, config.*field);
  });
  return key;
}

}  // namespace dyx::panes
