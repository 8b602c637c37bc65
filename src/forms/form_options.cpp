/*
 * Puts choices loaded from a command into a Select or MultiSelect field. The chosen values and the
 * open list's cursor are looked up by value in the new lists, so they follow their entry to its
 * new position, and values no longer present are collected by their old labels for the field's
 * error. load_choices then records that the choices are loaded and when they go stale,
 * re-snapshots a field the user had not changed, and recomputes the form's dirty flag.
 */
#include "forms/form_options.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "forms/form_snapshot.hpp"

namespace dyx::forms {
namespace {

using platform::TextList;

// A linear search; when values repeat, the first match wins.
std::optional<size_t> index_of(const TextList& values, std::string_view value) {
  const auto found = std::find(values.begin(), values.end(), value);
  if (found == values.end()) return std::nullopt;
  return size_t(found - values.begin());
}

// The value at `index` of the old choices, looked up in the new ones.
std::optional<size_t> moved(const TextList& old_values, size_t index, const TextList& new_values) {
  if (index >= old_values.size()) return std::nullopt;
  return index_of(new_values, old_values[index]);
}

// The old label of a choice, for saying that it is gone.
std::string label_at(const TextList& labels, const TextList& values, size_t i) {
  // Falls back to the value when the labels list is shorter; `i` must lie within `values`.
  return std::string(i < labels.size() ? labels[i] : values[i]);
}

// The open list from its top, as far down as its cursor needs.
template <class Choices>
void place_cursor(Choices& choices, std::optional<size_t> cursor, size_t fallback) {
  choices.list = {.selected = cursor.value_or(fallback), .count = choices.labels.size(), .viewport = kChoiceRows};
  choices.list.keep_selection_visible();
}

// Returns the labels of the chosen values that vanished.
std::vector<std::string> replace(kinds::Select& select, TextList labels, TextList values) {
  std::vector<std::string> gone;
  // Looked up before the lists are replaced, since the old values are needed to find the old
  // choice.
  const std::optional<size_t> chosen = moved(select.values, select.selected, values);
  // A selection already past the old values had no choice, so nothing is reported gone.
  if (!chosen && select.selected < select.values.size()) {
    gone.push_back(label_at(select.labels, select.values, select.selected));
  }
  const std::optional<size_t> cursor = moved(select.values, select.list.selected, values);
  select.labels = std::move(labels);
  select.values = std::move(values);
  // A vanished choice falls back to entry 0, even when the new list is empty.
  select.selected = chosen.value_or(0);
  place_cursor(select, cursor, select.selected);
  return gone;
}

std::vector<std::string> replace(kinds::MultiSelect& multi, TextList labels, TextList values) {
  std::vector<std::string> gone;
  // Flags are sized to the new labels, which decide how many choices there are; a kept value whose
  // index lies past the labels is reported gone.
  std::vector<bool> checked(labels.size());
  for (size_t i = 0; i < multi.checked.size() && i < multi.values.size(); ++i) {
    if (!multi.checked[i]) continue;
    const std::optional<size_t> kept = index_of(values, multi.values[i]);
    if (kept && *kept < checked.size()) checked[*kept] = true;
    else gone.push_back(label_at(multi.labels, multi.values, i));
  }
  const std::optional<size_t> cursor = moved(multi.values, multi.list.selected, values);
  multi.labels = std::move(labels);
  multi.values = std::move(values);
  multi.checked = std::move(checked);
  // The cursor goes back to the top when its value vanished.
  place_cursor(multi, cursor, 0);
  return gone;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  // Joins with ", ": {"a", "b"} gives "a, b".
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

}  // namespace

void load_choices(FormState& form, FormField& field, platform::TextList labels, platform::TextList values,
                  std::optional<OptionsClock::time_point> fresh_until) {
  // Taken before the choices change, since a dropped choice would afterwards make the field look
  // changed.
  const bool unchanged = !field_changed(form, field);
  using Gone = std::optional<std::vector<std::string>>;
  const Gone gone = std::visit(
      PerKind{[&](OneOf<kinds::Select, kinds::MultiSelect> auto& choices) -> Gone {
                return replace(choices, std::move(labels), std::move(values));
              },
              [](OneOf<kinds::Text, kinds::Password, kinds::TextArea, kinds::Number, kinds::Array, kinds::Bool> auto&)
                  -> Gone { return std::nullopt; }},
      field.kind);
  // Kinds without choices return here, their error, load state and snapshot untouched.
  if (!gone) return;
  field.error.reset();
  if (!gone->empty()) field.error = "No longer offered: " + joined(*gone);
  field.options_loaded = true;
  field.options_fresh_until = fresh_until;
  // A field the user had changed keeps its old snapshot, so it stays changed.
  if (unchanged) retake_snapshot(form, field);
  compute_dirty(form);
}

}  // namespace dyx::forms
