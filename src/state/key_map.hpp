#pragma once
// Key tables: each binding names the keys it takes, what it does, and how the footer and the help show it.
// Dispatch and hints read the same rows, so a hint cannot name a key that does something else.
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/app_msg.hpp"
#include "state/effect.hpp"
#include "state/key_context.hpp"
#include "tui/key_match.hpp"

namespace dyx::state {

enum class Show : uint8_t {
  Footer,    // keys and text in the footer and the help
  KeysOnly,  // only the keys in the footer ("PgUp/PgDn"); keys and text in the help
  Spare,     // in the footer where the line has room
  Help,      // only in the help
  Hidden,    // nowhere: a second spelling of a key shown elsewhere ("W" beside "w")
};

// How a binding is shown. Neighbouring rows with the same text share one hint: "↑" and "↓" → "↑/↓ select".
struct Hint {
  std::string_view keys;
  std::string_view what;
  Show show = Show::Footer;
};

// A binding without its action: what hints are drawn from.
struct KeyHelp {
  tui::KeyMatch key;
  Hint hint;
};

// A widget's keys as they stand: its context and the rows that are on, in table order.
struct WidgetKeys {
  KeyContext context;
  std::vector<KeyHelp> keys;
};

// A key and what it asks for.
struct KeyResult {
  tui::KeyEvent key;
  bool used = false;  // a binding took the key
  Hint hint;          // ... the one with this hint
  Effects effects;
  std::optional<AppMsg> message;
  bool quit = false;
};

// A key nothing took.
inline KeyResult unused_key(const tui::KeyEvent& key) {
  KeyResult result;
  result.key = key;
  return result;
}

template <class T>
struct Binding {
  tui::KeyMatch key;
  void (*run)(T&, KeyResult&);
  Hint hint;
  bool (*when)(const T&) = nullptr;  // the row is on only while this holds

  bool on(const T& target) const { return when == nullptr || when(target); }
};

template <class T>
using KeyTable = std::span<const Binding<T>>;

// An action calling a member of the target, with the key's result when the member takes it.
template <auto Member>
inline constexpr auto call = [](auto& target, KeyResult& result) {
  if constexpr (std::is_invocable_v<decltype(Member), decltype(target), KeyResult&>) {
    std::invoke(Member, target, result);
  } else {
    (void)result;
    std::invoke(Member, target);
  }
};

// An action applying a move to a part of the target: apply<&Menu::list, &tui::ScrollState::select_up>.
template <auto Part, auto Move>
inline constexpr auto apply = [](auto& target, KeyResult&) { std::invoke(Move, std::invoke(Part, target)); };

// A condition asking a member of the target.
template <auto Member>
inline constexpr auto holds = [](const auto& target) -> bool { return std::invoke(Member, target); };

// The first row that is on and takes the key.
template <class T>
const Binding<T>* find_binding(KeyTable<T> table, const T& target, const tui::KeyEvent& key) {
  for (const Binding<T>& row : table) {
    if (row.key.matches(key) && row.on(target)) return &row;
  }
  return nullptr;
}

// Runs the key's row; `used` stays false when no row takes the key.
template <class T>
KeyResult press_key(KeyTable<T> table, T& target, const tui::KeyEvent& key) {
  KeyResult result = unused_key(key);
  if (const Binding<T>* row = find_binding(table, std::as_const(target), key)) {
    result.used = true;
    result.hint = row->hint;
    row->run(target, result);
  }
  return result;
}

// The rows that are on.
template <class T>
std::vector<KeyHelp> describe_keys(KeyTable<T> table, const T& target) {
  std::vector<KeyHelp> rows;
  for (const Binding<T>& row : table) {
    if (row.on(target)) rows.push_back(KeyHelp{row.key, row.hint});
  }
  return rows;
}

}  // namespace dyx::state
