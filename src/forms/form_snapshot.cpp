/*
 * Keeps each field as the form was opened, in form.initial, and compares or restores the fields
 * against it. A snapshot holds the field's value and, for choice fields, the chosen values rather
 * than their indexes, so choices reloaded in another order still compare and restore by value.
 * Fields meet their snapshots by name, the first snapshot of a name counting; until
 * capture_initial has run, every field counts as unchanged.
 */
#include "forms/form_snapshot.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dyx::forms {
namespace {

std::optional<std::string> chosen_value(const kinds::Select& s) {
  // Nothing when the choices are empty or the index lies past them.
  if (s.selected < s.values.size()) return std::string(s.values[s.selected]);
  return std::nullopt;
}

// Flags beyond the values are ignored.
std::vector<std::string> checked_values(const kinds::MultiSelect& m) {
  std::vector<std::string> out;
  for (size_t i = 0; i < m.checked.size() && i < m.values.size(); ++i) {
    if (m.checked[i]) out.emplace_back(m.values[i]);
  }
  return out;
}

// The first snapshot of each name, found in one pass: forms may have hundreds of fields.
class Snapshots {
 public:
  explicit Snapshots(const FormState& form) {
    // try_emplace keeps the first of a repeated name. The keys view the names inside form.initial,
    // so the map is usable only while form.initial is left unchanged.
    for (const FieldInitial& initial : form.initial) by_name_.try_emplace(initial.name, &initial);
  }
  const FieldInitial* of(const std::string& name) const {
    const auto found = by_name_.find(name);
    return found == by_name_.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<std::string_view, const FieldInitial*> by_name_;
};

// Kinds whose value is the field's `value` itself.
template <class K>
concept ValueKind = OneOf<K, kinds::Text, kinds::Password, kinds::TextArea, kinds::Number, kinds::Array, kinds::Bool>;

bool differs(const FormField& field, const FieldInitial& initial) {
  // Compared by value, so a Select with no choice equals a snapshot without one.
  return std::visit(PerKind{[&](const kinds::Select& select) { return chosen_value(select) != initial.selected_value; },
                            [&](const kinds::MultiSelect& multi) {
                              const std::vector<std::string> none;
                              // A missing list counts as empty, so nothing checked on either side
                              // is unchanged.
                              return checked_values(multi) != initial.checked_values.value_or(none);
                            },
                            [&](const ValueKind auto&) { return field.value != initial.value; }},
                    field.kind);
}

void restore_choice(kinds::Select& select, const FieldInitial& initial) {
  if (initial.selected_value) {
    // A value no longer offered leaves the current choice as it is.
    const auto found = std::find(select.values.begin(), select.values.end(), *initial.selected_value);
    if (found != select.values.end()) select.selected = size_t(found - select.values.begin());
  }
  // The open list's cursor goes to the choice, scrolled to the top.
  select.list.selected = select.selected;
  select.list.offset = 0;
}

void restore_choices(kinds::MultiSelect& multi, const FieldInitial& initial) {
  const auto& wanted = initial.checked_values;
  for (size_t i = 0; i < multi.values.size() && i < multi.checked.size(); ++i) {
    // Every flag is rewritten: checked exactly when its value is in the snapshot, so a snapshot
    // without a list unchecks all.
    multi.checked[i] = wanted && std::find(wanted->begin(), wanted->end(), multi.values[i]) != wanted->end();
  }
  multi.list.selected = 0;
  multi.list.offset = 0;
}

void restore(FormField& field, const FieldInitial& initial) {
  std::visit(PerKind{[&](kinds::Select& select) { restore_choice(select, initial); },
                     [&](kinds::MultiSelect& multi) { restore_choices(multi, initial); },
                     [&](const ValueKind auto&) { field.value = initial.value; }},
             field.kind);
  field.error.reset();
}

FieldInitial snapshot(const FormField& field) {
  // The value is copied for every kind, though for choice kinds only the chosen values are
  // compared.
  FieldInitial initial{field.name, field.value, std::nullopt, std::nullopt};
  std::visit(PerKind{[&](const kinds::Select& select) { initial.selected_value = chosen_value(select); },
                     [&](const kinds::MultiSelect& multi) { initial.checked_values = checked_values(multi); },
                     [](const ValueKind auto&) {}},
             field.kind);
  return initial;
}

// A linear search for one name; the template yields a const snapshot for a const form and a
// writable one otherwise.
template <class Form>
auto* first_snapshot(Form& form, const std::string& name) {
  const auto found = std::find_if(form.initial.begin(), form.initial.end(),
                                  [&name](const FieldInitial& initial) { return initial.name == name; });
  return found == form.initial.end() ? nullptr : &*found;
}

}  // namespace

void capture_initial(FormState& form) {
  // Cleared first, so that the snapshots line up with the fields in order.
  form.initial.clear();
  for (const FormField& field : form.fields) form.initial.push_back(snapshot(field));
  form.dirty = false;
}

bool compute_dirty(FormState& form) {
  const Snapshots snapshots(form);
  // A field whose name has no snapshot counts as unchanged.
  form.dirty = std::any_of(form.fields.begin(), form.fields.end(), [&snapshots](const FormField& field) {
    const FieldInitial* initial = snapshots.of(field.name);
    return initial && differs(field, *initial);
  });
  return form.dirty;
}

bool reset_to_initial(FormState& form) {
  const Snapshots snapshots(form);
  for (FormField& field : form.fields) {
    if (const FieldInitial* initial = snapshots.of(field.name)) restore(field, *initial);
  }
  // Re-snapshotting makes what Reset could restore the new baseline, so `dirty` ends false.
  capture_initial(form);
  form.message = "Reset to defaults";
  return form.dirty;
}

bool field_changed(const FormState& form, const FormField& field) {
  const FieldInitial* initial = first_snapshot(form, field.name);
  return initial && differs(field, *initial);
}

void retake_snapshot(FormState& form, const FormField& field) {
  // Does nothing when the name has no snapshot.
  if (FieldInitial* initial = first_snapshot(form, field.name)) *initial = snapshot(field);
}

}  // namespace dyx::forms
