#include "forms/form_snapshot.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dyx::forms {
namespace {

std::optional<std::string> chosen_value(const kinds::Select& s) {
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
    for (const FieldInitial& initial : form.initial) by_name_.try_emplace(initial.name, &initial);
  }
  const FieldInitial* of(const std::string& name) const {
    const auto found = by_name_.find(name);
    return found == by_name_.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<std::string_view, const FieldInitial*> by_name_;
};

bool differs(const FormField& field, const FieldInitial& initial) {
  if (const auto* select = field.as<kinds::Select>()) return chosen_value(*select) != initial.selected_value;
  if (const auto* multi = field.as<kinds::MultiSelect>()) {
    return checked_values(*multi) != initial.checked_values.value_or(std::vector<std::string>{});
  }
  return field.value != initial.value;
}

void restore(FormField& field, const FieldInitial& initial) {
  if (auto* select = field.as<kinds::Select>()) {
    if (initial.selected_value) {
      const auto found = std::find(select->values.begin(), select->values.end(), *initial.selected_value);
      if (found != select->values.end()) select->selected = size_t(found - select->values.begin());
    }
    select->cursor = select->selected;
    select->offset = 0;
  } else if (auto* multi = field.as<kinds::MultiSelect>()) {
    for (size_t i = 0; i < multi->values.size() && i < multi->checked.size(); ++i) {
      const auto& wanted = initial.checked_values;
      multi->checked[i] = wanted && std::find(wanted->begin(), wanted->end(), multi->values[i]) != wanted->end();
    }
    multi->cursor = 0;
    multi->offset = 0;
  } else {
    field.value = initial.value;
  }
  field.error.reset();
}

FieldInitial snapshot(const FormField& field) {
  FieldInitial initial{field.name, field.value, std::nullopt, std::nullopt};
  if (const auto* select = field.as<kinds::Select>()) initial.selected_value = chosen_value(*select);
  if (const auto* multi = field.as<kinds::MultiSelect>()) initial.checked_values = checked_values(*multi);
  return initial;
}

template <class Form>
auto* first_snapshot(Form& form, const std::string& name) {
  const auto found = std::find_if(form.initial.begin(), form.initial.end(),
                                  [&name](const FieldInitial& initial) { return initial.name == name; });
  return found == form.initial.end() ? nullptr : &*found;
}

}  // namespace

void capture_initial(FormState& form) {
  form.initial.clear();
  for (const FormField& field : form.fields) form.initial.push_back(snapshot(field));
  form.dirty = false;
}

bool compute_dirty(FormState& form) {
  const Snapshots snapshots(form);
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
  capture_initial(form);
  form.message = "Reset to defaults";
  return form.dirty;
}

bool field_changed(const FormState& form, const FormField& field) {
  const FieldInitial* initial = first_snapshot(form, field.name);
  return initial && differs(field, *initial);
}

void retake_snapshot(FormState& form, const FormField& field) {
  if (FieldInitial* initial = first_snapshot(form, field.name)) *initial = snapshot(field);
}

}  // namespace dyx::forms
