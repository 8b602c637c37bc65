/*
 * Checks how load_choices swaps in a new list for a select or multi-select field. The chosen
 * value, the checked values and the open list's cursor follow their values to their new positions.
 * A value no longer offered falls back to the first entry and is named in the field's error. Other
 * kinds are left untouched, and loading never marks the form changed by itself. Each case builds a
 * one-field form, snapshots it with capture_initial and compares the field's describe line, whose
 * three numbers read as the chosen index, the list cursor and its scroll offset.
 */
#include "forms/form_options.hpp"

#include <gtest/gtest.h>

#include "support/forms.hpp"
#include "forms/form_snapshot.hpp"

namespace dyx::forms {
namespace {

using namespace testing;
using Strings = std::vector<std::string>;

TEST(LoadChoices, KeepsWhatIsStillOfferedAndNamesWhatVanished) {
  struct Case {
    std::string name;
    FormField field;
    Strings values;
    std::string after;
  };
  FormField open_list = select("s", {"a", "b", "c"}, 1);
  // The chosen value is b at index 1 while the open list's cursor sits on c at index 2, so the
  // reload must move the two to different places: b to index 2, c to index 0.
  open_list.as<kinds::Select>()->list.selected = 2;
  // y becomes index 12 of the thirteen new values, and the expected offset 5 is the smallest that
  // keeps row 12 inside an eight-row window (12 - 8 + 1).
  FormField far_down = select("s", {"z", "y"}, 1);
  Strings many;
  for (int i = 0; i < 12; ++i) many.push_back("v" + std::to_string(i));
  many.push_back("y");
  const std::vector<Case> cases = {
      {"first load picks the first", select("s", {}), {"a", "b"}, "s Select[a|b] 0/0/0 = ''"},
      {"the choice moves with its value", select("s", {"a", "b", "c"}, 1), {"c", "b"}, "s Select[c|b] 1/1/0 = ''"},
      {"a vanished choice falls back and says so", select("s", {"a", "b"}, 1), {"a", "c"},
       "s Select[a|c] 0/0/0 = '' ! No longer offered: b"},
      {"the open list's cursor stays on its value", open_list, {"c", "a", "b"}, "s Select[c|a|b] 2/0/0 = ''"},
      {"a cursor far down keeps its row in view", far_down, many,
       "s Select[v0|v1|v2|v3|v4|v5|v6|v7|v8|v9|v10|v11|y] 12/12/5 = ''"},
      {"checked values stay checked", multi("m", {"a", "b", "c"}, {true, false, true}), {"c", "d", "a"},
       "m Multi[c|d|a] x.x 2/0 = ''"},
      {"vanished checks are named", multi("m", {"a", "b", "c"}, {true, true, false}), {"c"},
       "m Multi[c] . 0/0 = '' ! No longer offered: a, b"},
      {"other kinds are left alone", text("t", "x"), {"a"}, "t Text = 'x'"},
  };
  for (const Case& c : cases) {
    FormState form = form_of({c.field});
    capture_initial(form);
    // Both list arguments get the same strings here.
    load_choices(form, form.fields[0], c.values, c.values, std::nullopt);
    EXPECT_EQ(describe(form.fields[0]), c.after) << c.name;
  }
}

// Loading choices never makes a form changed by itself, and a change the user made survives a load.
TEST(LoadChoices, OnlyTheUsersChoicesMakeTheFormChanged) {
  FormState form = form_of({select("role", {}), multi("groups", {})});
  capture_initial(form);
  load_choices(form, form.fields[0], {"viewer", "admin"}, {"viewer", "admin"}, std::nullopt);
  load_choices(form, form.fields[1], {"dev", "ops"}, {"dev", "ops"}, std::nullopt);
  // The fields were empty when captured, so the picks of a first load must not count as changes.
  EXPECT_FALSE(form.dirty) << "a first load";

  // The user picks admin and checks ops; compute_dirty also stores its answer in form.dirty.
  form.fields[0].as<kinds::Select>()->selected = 1;
  form.fields[1].as<kinds::MultiSelect>()->checked = {false, true};
  EXPECT_TRUE(compute_dirty(form));
  // The reload reverses the order: admin moves to index 0, the check on ops moves to index 0, and
  // dev leaves unchecked without an error.
  load_choices(form, form.fields[0], {"admin", "viewer"}, {"admin", "viewer"}, std::nullopt);
  load_choices(form, form.fields[1], {"ops", "qa"}, {"ops", "qa"}, std::nullopt);
  EXPECT_TRUE(form.dirty) << "the user's choices are kept, so the form stays changed";
  EXPECT_EQ(describe(form.fields), (Strings{"role Select[admin|viewer] 0/1/0 = ''", "groups Multi[ops|qa] x. 0/0 = ''"}));

  // Reset puts role back on viewer, now index 1 of the reloaded list, and leaves no group checked.
  reset_to_initial(form);
  EXPECT_FALSE(form.dirty) << "after Reset";
  EXPECT_EQ(describe(form.fields), (Strings{"role Select[admin|viewer] 1/1/0 = ''", "groups Multi[ops|qa] .. 0/0 = ''"}));

  // The user picks admin again, then a load without admin drops it: the field falls back to
  // viewer, which is also its starting value, so the form is clean while the error still names
  // admin.
  form.fields[0].as<kinds::Select>()->selected = 0;
  load_choices(form, form.fields[0], {"viewer"}, {"viewer"}, std::nullopt);
  EXPECT_FALSE(form.dirty) << "the changed choice vanished: the field is back at its start";
  EXPECT_EQ(form.fields[0].error, "No longer offered: admin");
}

}  // namespace
}  // namespace dyx::forms
