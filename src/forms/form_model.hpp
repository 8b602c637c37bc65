#pragma once
// A form: typed fields and the little state of editing them.
#include <algorithm>
#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/text_list.hpp"
#include "tui/scroll_state.hpp"

namespace dyx::forms {

// Text for every kind but Bool, which always holds a boolean.
using FieldValue = std::variant<std::string, bool>;

// Rows an open choice list shows.
inline constexpr size_t kChoiceRows = 8;

namespace kinds {
struct Text {};
struct Password {};
struct TextArea {
  static constexpr uint64_t kEditLines = 6;
  uint64_t edit_lines = kEditLines;  // lines shown while editing
};
struct Number {
  std::optional<double> minimum;
  std::optional<double> maximum;
  std::optional<double> multiple_of;
  bool integer = false;
  bool exclusive_minimum = false;
  bool exclusive_maximum = false;
};
enum class ItemKind : uint8_t { String = 0, Integer = 1, Number = 2 };
struct Array {
  std::optional<uint64_t> min_items;
  std::optional<uint64_t> max_items;
  ItemKind item_kind = ItemKind::String;
};
struct Bool {};
// `labels` are shown and decide how many choices there are; `values` are submitted. Compact lists, since an
// option command may answer with hundreds of thousands of choices.
struct Select {
  platform::TextList labels;
  platform::TextList values;
  size_t selected = 0;  // the chosen entry
  // The open list: `selected` is the row under its cursor.
  tui::ScrollState list{.viewport = kChoiceRows};
};
struct MultiSelect {
  platform::TextList labels;
  platform::TextList values;
  std::vector<bool> checked;
  tui::ScrollState list{.viewport = kChoiceRows};
};
}  // namespace kinds

// The branches of a std::visit over a FieldKind: each names its kinds and none is a catch-all, so that a new
// kind fails to compile wherever kinds are told apart.
template <class... Branches>
struct PerKind : Branches... {
  using Branches::operator()...;
};
// Spelt out for compilers without deduction for aggregates (Apple's clang before 17).
template <class... Branches>
PerKind(Branches...) -> PerKind<Branches...>;
// A branch for several kinds: [](OneOf<kinds::Text, kinds::Password> auto& kind) { ... }.
template <class K, class... Kinds>
concept OneOf = (std::same_as<std::remove_const_t<K>, Kinds> || ...);

using FieldKind = std::variant<kinds::Text, kinds::Password, kinds::TextArea, kinds::Number, kinds::Array,
                               kinds::Bool, kinds::Select, kinds::MultiSelect>;

using OptionsClock = std::chrono::steady_clock;

struct FormField {
  std::optional<uint64_t> max_lines;  // TextArea: lines shown when not editing
  std::string name;
  std::string label;
  FieldValue value = std::string();
  std::optional<std::string> error;
  std::optional<std::string> options_cmd;
  std::optional<std::string> unwrap;
  std::optional<std::string> group;
  FieldKind kind;
  std::optional<int32_t> order;
  // When moving onto the field asks for its loaded options again; never when absent.
  std::optional<OptionsClock::time_point> options_fresh_until;
  bool required = false;
  bool options_loaded = false;

  const std::string* text() const { return std::get_if<std::string>(&value); }
  std::string* text() { return std::get_if<std::string>(&value); }
  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
  template <class K>
  K* as() {
    return std::get_if<K>(&kind);
  }
  template <class K>
  const K* as() const {
    return std::get_if<K>(&kind);
  }
};

// A field's value when the form was opened, for the dirty check and Reset.
struct FieldInitial {
  std::string name;
  FieldValue value;
  std::optional<std::string> selected_value;               // Select: the chosen entry's value
  std::optional<std::vector<std::string>> checked_values;  // MultiSelect: the checked entries' values
};

enum class Confirm : uint8_t { Reset = 0, Cancel = 1, None = 2 };

struct FormState {
  std::string title;
  std::vector<FormField> fields;
  std::vector<FieldInitial> initial;
  std::optional<std::string> message;
  std::optional<std::string> submit;
  // 0..n-1 the fields, n Save, n+1 Reset, n+2 Cancel.
  size_t selected = 0;
  bool editing = false;
  bool submitting = false;
  bool dirty = false;
  Confirm pending_confirm = Confirm::None;

  size_t save_row() const { return fields.size(); }
  size_t reset_row() const { return fields.size() + 1; }
  size_t cancel_row() const { return fields.size() + 2; }
  // The field at `selected`; none while a button is highlighted.
  FormField* selected_field() { return selected < fields.size() ? &fields[selected] : nullptr; }
  const FormField* selected_field() const { return selected < fields.size() ? &fields[selected] : nullptr; }
  // The field at `selected`, or the last one while a button is highlighted; none without fields.
  FormField* current_field() { return fields.empty() ? nullptr : &fields[std::min(selected, fields.size() - 1)]; }
  const FormField* current_field() const {
    return fields.empty() ? nullptr : &fields[std::min(selected, fields.size() - 1)];
  }
  // The first field of that name.
  FormField* field(std::string_view name) {
    for (FormField& f : fields) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }
};

}  // namespace dyx::forms
